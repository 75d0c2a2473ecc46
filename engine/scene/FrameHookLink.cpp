// Hook linking: a fresh state per scene, so that an old scene's hook never reaches a newer link.
#include "engine/scene/FrameHookLink.h"

namespace engine {

FrameHookLink::~FrameHookLink() {
    Silence();
}

void FrameHookLink::Silence() {
    if (state) state->step = nullptr;
}

bool FrameHookLink::LinkToCurrentScene(FramePhase phase, std::function<void(float)> step) {
    Scene* scene = Scene::Current();
    if (!scene) return false;
    if (IsLinked() && state->scene == scene) return true;
    Silence();
    state = std::make_shared<State>(State{std::move(step), scene});
    auto side = std::make_shared<SceneSide>(state);
    scene->AddFrameHook(phase, [side](float value) {
        if (side->state->step) side->state->step(value);
    });
    return true;
}

}  // namespace engine
