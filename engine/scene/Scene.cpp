// The frame loop, component liveness and deferred destruction.
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

// Runs a scene's frame, decides when components are live, and carries out destruction. Refresh is
// the hub: it wakes a component, turns it live or not, and has it join or leave the lists that
// Tick walks. Destroy only queues references, which ProcessDestroys works through late in Tick,
// while the destructor takes the roots down at once through DestroyNow. A new scene becomes the
// current one and remembers its predecessor, so overlapping scenes must end in the reverse order
// of their making.
Scene::Scene() : previous(current) {
    current = this;
    Time::Reset();
}

Scene::~Scene() {
    while (!roots.empty())
        DestroyNow(*roots.back());
    routines.StopAll();
    WatchDraws(nullptr);
    current = previous;
}

void Scene::WatchDraws(DrawWatcher* watcher) const {
    if (watcher == drawWatch.watcher) return;
    DrawWatcher* const old = drawWatch.watcher;
    drawWatch.watcher = watcher;
    // A fresh epoch for each watcher makes every node's drawnEpoch from an earlier one stale, so
    // nodes are reported anew.
    drawWatch.epoch = watcher ? ++drawEpochs : 0;
    if (old) old->OnUnwatched();
}

void Scene::DrawnLiveChanged(Component& c) {
    // Adding ~0u wraps around to subtract one: 3 + 0xFFFFFFFF gives 2.
    c.node->drawnHere += c.live ? 1u : ~0u;
    c.node->CountDrawnBelow(c.live ? 1 : -1);
    if (DrawWatcher* watcher = drawWatch.watcher) {
        if (c.live)
            watcher->OnDrawnLive(c);
        else
            watcher->OnDrawnGone(c);
    }
}

Node& Scene::CreateNode(std::string name, Node* parent) {
    std::unique_ptr<Node> node(new Node(*this, std::move(name)));
    node->parent = parent;
    node->activeInHierarchy = !parent || parent->activeInHierarchy;
    (parent ? parent->children : roots).push_back(node.get());
    // The sibling list now holds the node as a plain owning pointer, so the unique_ptr must let go
    // of it.
    return *node.release();
}

void Scene::Destroy(Node& node) {
    // Queuing a node twice is harmless: by the second entry its reference reads null.
    nodesToDestroy.push_back(&node);
}

void Scene::Destroy(Component& component) {
    componentsToDestroy.push_back(&component);
}

void Scene::KeepAcrossLoads(Node& node) {
    // The root is what gets kept, because UnloadScene looks at roots only.
    Node* root = &node;
    while (root->parent)
        root = root->parent;
    if (!IsKeptAcrossLoads(*root)) keptAcrossLoads.push_back(root);
}

bool Scene::IsKeptAcrossLoads(const Node& node) const {
    return std::any_of(keptAcrossLoads.begin(), keptAcrossLoads.end(),
                       [&](const Ref<Node>& kept) { return kept.Get() == &node; });
}

void Scene::UnloadScene() {
    for (const auto& root : roots)
        if (!IsKeptAcrossLoads(*root)) Destroy(*root);
}

Node* Scene::Find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (const auto& root : roots)
            if (root->activeInHierarchy && root->name == rootName)
                if (Node* found = root->Find(nameOrPath.substr(slash + 1)); found && found->activeInHierarchy)
                    return found;
        return nullptr;
    }
    // Depth-first with an explicit stack; pushing in reverse makes the first sibling come off
    // first.
    std::vector<const Node*> stack;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        stack.push_back(*it);
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        // Skipping an inactive node also skips its whole subtree, since its children are never
        // pushed.
        if (!n->activeInHierarchy) continue;
        if (n->name == nameOrPath) return const_cast<Node*>(n);
        for (auto it = n->children.rbegin(); it != n->children.rend(); ++it)
            stack.push_back(*it);
    }
    return nullptr;
}

void Scene::AddFrameHook(FramePhase phase, std::function<void(float)> hook) {
    hooks.emplace_back(phase, std::move(hook));
}

void Scene::RunHooks(FramePhase phase, float value) {
    for (size_t i = 0; i < hooks.size(); ++i)
        if (hooks[i].first == phase) hooks[i].second(value);
}

Scene::SerialBlock Scene::ReserveSerials(uint64_t count) {
    SerialBlock block;
    block.next = nextSerial;
    // The end is exclusive: with nextSerial at 10 and a count of 3, the block hands out 10 to 12
    // and the counter goes on from 13.
    block.end = nextSerial += count;
    return block;
}

uint64_t Scene::TakeSerial() {
    if (serialBlock && !serialBlock->Empty()) return serialBlock->next++;
    return nextSerial++;
}

void Scene::Refresh(Component& c) {
    Node& node = *c.node;
    // Awake runs once, when the node is first active, even if the component itself is disabled.
    if (node.activeInHierarchy && !c.awoken && !c.destroyed) {
        c.awoken = true;
        c.Awake();
    }
    // Worked out after Awake, which may have disabled the component or deactivated its node.
    const bool shouldLive = node.activeInHierarchy && c.enabled && c.awoken && !c.destroyed;
    if (shouldLive == c.live) return;
    // Set before any callback, so that a nested Refresh compares against the new state and does
    // not repeat the change.
    c.live = shouldLive;
    if (c.drawnKind != DrawnKind::None) DrawnLiveChanged(c);
    if (shouldLive) {
        if (c.callbacks & Component::kFixedUpdate) fixedUpdateList.Join(c, c.serial);
        if (c.callbacks & Component::kUpdate) updateList.Join(c, c.serial);
        if (c.callbacks & Component::kLateUpdate) lateUpdateList.Join(c, c.serial);
        if (!c.started) startList.Join(c, c.serial);
        c.OnEnable();
    } else {
        if (c.callbacks & Component::kFixedUpdate) fixedUpdateList.Leave(c, c.serial);
        if (c.callbacks & Component::kUpdate) updateList.Leave(c, c.serial);
        if (c.callbacks & Component::kLateUpdate) lateUpdateList.Leave(c, c.serial);
        startList.Leave(c, c.serial);
        routines.StopOwnedBy(c.InstanceSlot());
        c.OnDisable();
    }
}

void Scene::DisableSubtreeForDestroy(Node& node) {
    // Only a node the watcher heard of in this epoch is reported; a nonzero epoch also means that
    // a watcher is set.
    if (drawWatch.epoch && node.drawnEpoch == drawWatch.epoch) drawWatch.watcher->OnDrawnNodeGone(node);
    node.destroyed = true;
    node.activeInHierarchy = false;
    for (size_t i = 0; i < node.components.size(); ++i) {
        node.components[i]->destroyed = true;
        // Voids remembered lookups before OnDisable can run, so GetComponent no longer finds this
        // component.
        ++node.componentsVersion;
        Refresh(*node.components[i]);
    }
    node.RunDisableActions();
    for (size_t i = 0; i < node.children.size(); ++i)
        DisableSubtreeForDestroy(*node.children[i]);
}

void Scene::DestroyNow(Node& node) {
    DisableSubtreeForDestroy(node);
    // Gathered only after the whole subtree is disabled, so every OnDisable there precedes the
    // first OnDestroy. Components that never woke get no OnDestroy.
    std::vector<Component*> awoken;
    std::vector<Node*> pending{&node};
    while (!pending.empty()) {
        Node* n = pending.back();
        pending.pop_back();
        for (const auto& c : n->components)
            if (c->awoken) awoken.push_back(c.get());
        for (Node* child : n->children)
            pending.push_back(child);
    }
    for (Component* c : awoken)
        c->OnDestroy();
    auto& siblings = node.SiblingList();
    // Looked up after the callbacks, which may have changed the siblings' order.
    if (const auto it = std::find(siblings.begin(), siblings.end(), &node); it != siblings.end()) {
        siblings.erase(it);
        delete &node;
    }
}

void Scene::ProcessDestroys() {
    // Repeats because OnDisable and OnDestroy may queue more; each batch is moved out first, so
    // those additions don't disturb the loop over it.
    while (!componentsToDestroy.empty() || !nodesToDestroy.empty()) {
        std::vector<Ref<Component>> components = std::move(componentsToDestroy);
        componentsToDestroy.clear();
        for (const Ref<Component>& ref : components) {
            Component* c = ref.Get();
            if (!c || c->destroyed) continue;
            c->destroyed = true;
            ++c->node->componentsVersion;
            Refresh(*c);
            if (c->awoken) c->OnDestroy();
            // Taken before the erase, which frees the component and with it the way to its node.
            Node& owner = *c->node;
            owner.components.erase(std::find_if(owner.components.begin(), owner.components.end(),
                                                [&](const auto& p) { return p.get() == c; }));
            ++owner.componentsVersion;
        }
        std::vector<Ref<Node>> nodes = std::move(nodesToDestroy);
        nodesToDestroy.clear();
        for (const Ref<Node>& ref : nodes)
            if (Node* n = ref.Get(); n && !n->destroyed) DestroyNow(*n);
    }
}

void Scene::Tick(float unscaledDelta) {
    Time::BeginFrame(unscaledDelta);
    const float dt = Time::DeltaTime();
    RunHooks(FramePhase::Input, dt);

    startList.ForEach([](Component& c) {
        if (c.live && !c.started) {
            c.started = true;
            c.Start();
        }
    });
    startList.ClearMembers();
    const float step = Time::FixedDeltaTime();
    fixedAccumulator += dt;
    // Leftover time carries over: a step of 0.25 and a dt of 0.625 from an empty accumulator give
    // two steps and leave 0.125. A zero step would never drain it, hence the first test.
    while (step > 0.0f && fixedAccumulator >= step) {
        fixedAccumulator -= step;
        fixedUpdateList.ForEach([](Component& c) {
            if (c.started) c.FixedUpdate();
        });
        RunHooks(FramePhase::FixedStep, step);
    }

    updateList.ForEach([](Component& c) {
        // A component that went live after this frame's Start pass waits here until it has been
        // started.
        if (c.started) c.Update();
    });
    routines.Step(dt);
    RunHooks(FramePhase::Tweens, dt);
    lateUpdateList.ForEach([](Component& c) {
        if (c.started) c.LateUpdate();
    });
    // Comes after LateUpdate, so objects queued during the updates last through them; what an
    // EndOfFrame hook queues waits for the next call.
    ProcessDestroys();
    RunHooks(FramePhase::EndOfFrame, dt);
}

}  // namespace engine
