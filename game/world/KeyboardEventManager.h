// The keyboard's scene singleton: actions bound to key codes, each run in the frame its key is released.
#pragma once

#include <functional>
#include <map>

#include "engine/input/Input.h"
#include "game/core/SingletonComponent.h"

namespace ringmerge {

class KeyboardEventManager : public SingletonComponent<KeyboardEventManager> {
public:
    // Ordered by key code, so that keys released in one frame run in that order.
    std::map<engine::KeyCode, std::function<void()>> keyDict;

    // Sets or replaces the action of `key`.
    void AddButtonEvent(engine::KeyCode key, std::function<void()> action);
    void Update() override;
};

}  // namespace ringmerge
