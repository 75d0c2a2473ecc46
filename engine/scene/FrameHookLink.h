// A frame hook that a long-lived object (a platform service) keeps in whichever scene is current. Either side may end
// first: a dead link leaves a hook that does nothing, and an ended scene leaves the link unlinked.
#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Scene.h"

namespace engine {

class FrameHookLink {
public:
    FrameHookLink() = default;
    ~FrameHookLink();
    FrameHookLink(const FrameHookLink&) = delete;
    FrameHookLink& operator=(const FrameHookLink&) = delete;

    // Makes `step` run in `phase` of every frame of the current scene, unless it already does. A hook left in
    // another scene that still lives is silenced. False when no scene exists.
    bool LinkToCurrentScene(FramePhase phase, std::function<void(float)> step);
    // True while the scene last linked to lives.
    bool IsLinked() const { return state && state->scene; }

private:
    struct State {
        std::function<void(float)> step;
        Scene* scene = nullptr;
    };
    // Held only by the hook inside the scene, so that it goes when the scene drops its hooks.
    struct SceneSide {
        explicit SceneSide(std::shared_ptr<State> linked) : state(std::move(linked)) {}
        ~SceneSide() { state->scene = nullptr; }
        SceneSide(const SceneSide&) = delete;
        SceneSide& operator=(const SceneSide&) = delete;
        std::shared_ptr<State> state;
    };

    void Silence();

    std::shared_ptr<State> state;
};

}  // namespace engine
