// A button that wires itself up at creation: with vibration on, each press plays a haptic tap through the settings
// model. Its listeners go when it is destroyed.
#pragma once

#include "engine/scene/Copyable.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "game/core/ControlViewComponent.h"

namespace ringmerge {

enum class ListenerType { None = 0, Custom = 1, Close = 2 };

class AutoAddListenerButton : public ControlViewComponent {
public:
    ListenerType listenerType = ListenerType::Custom;  // authored for the layouts; nothing acts on it
    bool isNeedVibration = false;
    engine::Ref<engine::Button> btn;  // the button on the same node

    ENGINE_COPYABLE(AutoAddListenerButton)

    void ReadFields(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace ringmerge
