// The loaded world: root nodes, the frame loop and deferred destruction. One Tick is one frame:
//   input hooks; Start of new components; fixed steps (FixedUpdate, then fixed-step hooks) for the accumulated
//   time; Update in creation order; routines; tween hooks; LateUpdate; deferred destroys; end-of-frame hooks
//   (the preference store commits there). Start comes first so that no callback of a component precedes it.
// The newest scene is the current one, reached by Scene::Current().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/CallbackList.h"
#include "engine/scene/Node.h"

namespace engine {

enum class FramePhase { Input, FixedStep, Tweens, EndOfFrame };

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Current() { return current; }

    Node& CreateNode(std::string name, Node* parent = nullptr);
    // Destruction happens at the end of the frame; the object is usable until then.
    void Destroy(Node& node);
    void Destroy(Component& component);
    // A root node that survives UnloadScene.
    void KeepAcrossLoads(Node& node);
    bool IsKeptAcrossLoads(const Node& node) const;
    // Destroys every root node not kept across loads, as a scene change does.
    void UnloadScene();

    const std::vector<Node*>& Roots() const { return roots; }
    // The first active node with this name, depth first over the roots; a name with "/" is a path from a root.
    Node* Find(std::string_view nameOrPath) const;
    template <typename T>
    T* FindComponent(bool includeInactive = false) const;
    template <typename T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const;

    RoutineScheduler& Routines() { return routines; }

    // Hooks of the engine's services (input, physics, tweens, storage), run in their phase of every frame.
    // A fixed-step hook is given the fixed step; the others the frame's scaled delta.
    void AddFrameHook(FramePhase phase, std::function<void(float)> hook);

    void Tick(float unscaledDelta);

    // Creation serials set aside now for components made later, so that those keep the place in the update order
    // they would have had if made now: components attached while a SerialBlock::Use is alive take its serials in
    // turn (and fresh ones once it has none left).
    class SerialBlock {
    public:
        SerialBlock() = default;
        bool Empty() const { return next == end; }
        class Use {
        public:
            Use(Scene& scene, SerialBlock& block) : scene(scene), previous(scene.serialBlock) {
                scene.serialBlock = &block;
            }
            ~Use() { scene.serialBlock = previous; }
            Use(const Use&) = delete;
            Use& operator=(const Use&) = delete;

        private:
            Scene& scene;
            SerialBlock* previous;
        };

    private:
        friend class Scene;
        uint64_t next = 0;
        uint64_t end = 0;
    };
    SerialBlock ReserveSerials(uint64_t count);

    // The one that draws this scene follows it through a DrawWatcher (null: none). Watching changes nothing of the
    // scene, so a renderer holding the scene read-only may start it. A watcher that takes another's place, or one
    // whose scene goes, hears OnUnwatched.
    void WatchDraws(DrawWatcher* watcher) const;
    const DrawWatcher* DrawWatcherNow() const { return drawWatch.watcher; }
    // Starts the next draw epoch: the nodes heard of in OnDrawnMoved are heard of again at their next change.
    void NextDrawEpoch() const {
        if (drawWatch.watcher) drawWatch.epoch = ++drawEpochs;
    }

private:
    friend class Node;
    friend class Component;

    void Refresh(Component& component);
    void DrawnLiveChanged(Component& component);
    void RefreshSubtree(Node& node);
    void DestroyNow(Node& node);
    void DisableSubtreeForDestroy(Node& node);
    void ProcessDestroys();
    uint64_t TakeSerial();
    void RunHooks(FramePhase phase, float value);

    static inline Scene* current = nullptr;
    Scene* previous = nullptr;

    std::vector<Node*> roots;  // owned, as a node owns its children
    std::vector<Ref<Node>> keptAcrossLoads;
    std::vector<Ref<Node>> nodesToDestroy;
    std::vector<Ref<Component>> componentsToDestroy;
    CallbackList startList;
    CallbackList fixedUpdateList;
    CallbackList updateList;
    CallbackList lateUpdateList;
    RoutineScheduler routines;
    std::vector<std::pair<FramePhase, std::function<void(float)>>> hooks;
    uint64_t nextSerial = 1;
    SerialBlock* serialBlock = nullptr;
    double fixedAccumulator = 0.0;
    mutable DrawWatch drawWatch;
    mutable uint32_t drawEpochs = 0;
};

template <typename T>
T* Scene::FindComponent(bool includeInactive) const {
    for (const auto& root : roots)
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <typename T>
void Scene::FindComponents(std::vector<T*>& out, bool includeInactive) const {
    for (const auto& root : roots)
        root->GetComponentsInChildren(out, includeInactive);
}

}  // namespace engine
