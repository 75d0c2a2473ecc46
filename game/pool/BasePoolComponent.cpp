// Taking nodes from the pool and returning them.
#include "game/pool/BasePoolComponent.h"

#include <algorithm>
#include <iterator>

#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "game/pool/BasePool.h"

namespace ringmerge::BufferPool {

BasePoolComponent& BasePoolComponent::Init(engine::Node* templateNode, engine::Node* parent, engine::Node* selfParent,
                                           int count, Prepare prepare) {
    engine::Scene& scene = templateNode ? templateNode->GetScene() : *engine::Scene::Current();
    if (!selfParent) selfParent = scene.Find("OtherPool");
    if (!selfParent) selfParent = &scene.CreateNode("OtherPool");
    engine::Node& node = scene.CreateNode("BasePool_" + (templateNode ? templateNode->Name() : ""), selfParent);
    BasePoolComponent& pool = node.AddComponent<BasePoolComponent>();
    pool.copyNode = templateNode;
    pool.defaultParent = parent;
    pool.defaultCount = count;
    pool.Fill(prepare);
    if (templateNode && templateNode->Parent()) templateNode->SetActive(false);
    return pool;
}

void BasePoolComponent::Fill(Prepare prepare) {
    if (prepare == Prepare::Now)
        InitDefault();
    else
        InitDeferred();
}

void BasePoolComponent::InitDefault() {
    if (!CheckConfig()) return;
    // A negative count is raised to 0 first, since converting it to size_t would ask for an
    // enormous reservation; the loop below then makes no nodes.
    PoolList.reserve(PoolList.size() + static_cast<size_t>(std::max(defaultCount, 0)));
    for (int i = 0; i < defaultCount; ++i) {
        engine::Node& node = engine::Instantiate(*copyNode, &GetNode());
        node.SetActive(false);
        PoolList.push_back(&node);
    }
}

// Room for every component a copy is made with, and for those its components add as they wake.
static uint64_t SerialsPerCopy(const engine::Node& node) {
    uint64_t count = node.Components().size() * 2 + 4;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        count += SerialsPerCopy(*node.GetChild(i));
    return count;
}

// The objects a copy is made of: its nodes and their components.
static size_t ObjectsPerCopy(const engine::Node& node) {
    size_t count = 1 + node.Components().size();
    for (size_t i = 0; i < node.ChildCount(); ++i)
        count += ObjectsPerCopy(*node.GetChild(i));
    return count;
}

void BasePoolComponent::InitDeferred() {
    if (!CheckConfig() || defaultCount <= 0) return;
    // The first node is prepared now, and woken and put to rest as each of the others was when prepared, so that what
    // waking leaves outside the nodes is as if all were made. That is the physics world's free slots: the first round
    // leaves the node's slots on top of them, and each further one turns the order of those over (the node takes them
    // from the top and gives them back one by one), so two rounds are none and the others come down to one or two.
    engine::Node& first = engine::Instantiate(*copyNode, &GetNode());
    first.SetActive(false);
    const int rounds = defaultCount - 1;
    for (int i = 0; i < (rounds <= 2 ? rounds : 2 - rounds % 2); ++i) {
        first.SetActive(true);
        first.SetActive(false);
    }
    setAsideFirst = &first;
    setAside = defaultCount;
    setAsideSerials = GetScene().ReserveSerials(static_cast<uint64_t>(setAside - 1) * SerialsPerCopy(*copyNode));
    setAsideSlots = engine::Object::SlotBlock(static_cast<size_t>(setAside - 1) * ObjectsPerCopy(*copyNode));
}

engine::Node& BasePoolComponent::MakeSetAside() {
    --setAside;
    if (engine::Node* first = setAsideFirst.Get()) {
        setAsideFirst.Reset();
        return *first;
    }
    const engine::Scene::SerialBlock::Use serials(GetScene(), setAsideSerials);
    const engine::Object::SlotBlock::Use slots(setAsideSlots);
    return engine::Instantiate(*copyNode, &GetNode());
}

void BasePoolComponent::Start() {
    // The scale is read once, so later changes to the template's scale do not reach nodes handed
    // out. Until this runs, they get a scale of one.
    if (copyNode) scaleLocal = copyNode->LocalScale();
}

bool BasePoolComponent::CheckConfig() {
    if (copyNode) return true;
    LogTool::ErrLog(this, "拷贝对象为空");
    return false;
}

IPool& BasePoolComponent::GetPoolComponent(engine::Node& node) {
    if (IPool* own = node.GetComponent<IPool>()) return *own;
    return node.AddComponent<BasePool>();
}

engine::Node* BasePoolComponent::GetNode(engine::Node* parent) {
    engine::Node* node = Take(parent);
    if (!node) return nullptr;
    // The hook runs on an active node under its new parent, but before HandOut, which overwrites
    // any local scale the hook sets.
    GetPoolComponent(*node).ReuseNode();
    HandOut(*node);
    return node;
}

engine::Node* BasePoolComponent::Take(engine::Node* parent) {
    if (!CheckConfig()) return nullptr;
    engine::Node* target = parent ? parent : defaultParent.Get();
    engine::Node* node = setAside > 0 ? &MakeSetAside() : nullptr;
    while (!node && !PoolList.empty()) {  // an idle node destroyed from outside is passed over
        node = PoolList.front().Get();
        PoolList.pop_front();
    }
    if (node)
        node->SetParent(target);
    else
        node = &engine::Instantiate(*copyNode, target);
    node->SetActive(true);
    return node;
}

void BasePoolComponent::HandOut(engine::Node& node) {
    node.SetLocalScale(scaleLocal);
    GetList.emplace_back(&node);
}

void BasePoolComponent::RecycleNode(engine::Node& node) {
    if (!CheckConfig()) return;
    const engine::Ref<engine::Node> entry(&node);
    // Searching from the back finds recent hand-outs soonest and matches the order used by
    // RecycleAllNode.
    if (const auto out = std::find(GetList.rbegin(), GetList.rend(), entry); out != GetList.rend()) {
        // A reverse iterator's base() lies one past its element, hence the step: for the last of
        // three entries, base() is the end and next(out).base() is index 2. Erasing keeps the
        // others in hand-out order.
        GetList.erase(std::next(out).base());
    } else if (std::find(PoolList.begin(), PoolList.end(), entry) != PoolList.end()) {
        LogTool::WarnLog(this, "此节点已经在缓存池中 不需要重新缓存 " + GetNode().Name());
        return;
    } else {
        // There is no return here: a node from elsewhere goes on through the steps below and ends
        // up idle in this pool.
        LogTool::ErrLog(this, "此节点不属于此缓存池 " + GetNode().Name());
    }
    node.SetParent(&GetNode());
    GetPoolComponent(node).RecycleNode();
    node.SetActive(false);
    PoolList.push_back(entry);
}

void BasePoolComponent::RecycleAllNode() {
    if (!CheckConfig()) return;
    // RecycleNode erases from GetList itself, so the back is read afresh on each pass instead of
    // holding an iterator across the call.
    while (!GetList.empty()) {
        if (engine::Node* last = GetList.back().Get())
            RecycleNode(*last);
        else
            GetList.pop_back();  // destroyed from outside while it was out
    }
}

}  // namespace ringmerge::BufferPool
