// The haptic tap of self-wiring buttons.
#include "game/ui/AutoAddListenerButton.h"

#include "engine/resources/FieldReader.h"
#include "engine/scene/Node.h"
#include "engine/services/Haptics.h"
#include "game/core/LogTool.h"
#include "game/storage/SystemData.h"

namespace ringmerge {

// Gives a button a haptic tap on each press when its layout asks for one. Awake finds the button
// and adds the listener, and OnDestroy takes it off.
void AutoAddListenerButton::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("listenerType", listenerType, ListenerType::Custom);
    fields.Optional("isNeedVibration", isNeedVibration, false);
}

void AutoAddListenerButton::Awake() {
    btn = GetNode().GetComponent<engine::Button>();
    if (!btn) {
        LogTool::ErrLog(this, "没有按钮节点");
        return;
    }
    if (isNeedVibration) btn->AddListener([this] { SendCommand(PlayVibrateCommand(engine::HapticPreset::Selection)); });
}

void AutoAddListenerButton::OnDestroy() {
    // The listener captures this, so it must not outlive the component; the call clears the
    // button's whole list.
    if (btn) btn->RemoveAllListeners();
}

}  // namespace ringmerge
