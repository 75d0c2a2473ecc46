// Key releases to their bound actions.
#include "game/world/KeyboardEventManager.h"

#include <utility>

namespace ringmerge {

void KeyboardEventManager::AddButtonEvent(engine::KeyCode key, std::function<void()> action) {
    keyDict[key] = std::move(action);
}

void KeyboardEventManager::Update() {
    for (const auto& [key, action] : keyDict) {
        if (!engine::Input::GetKeyUp(key)) continue;
        // A copy runs, so that an action may rebind its own key without destroying itself mid-call.
        const std::function<void()> run = action;
        if (run) run();
    }
}

}  // namespace ringmerge
