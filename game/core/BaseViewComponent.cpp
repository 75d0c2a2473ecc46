// Button binding of clickable components: each click reaches OnClick, then is announced as a press.
#include "game/core/BaseViewComponent.h"

#include "engine/resources/FieldReader.h"
#include "engine/scene/Node.h"
#include "game/core/ButtonPressEvent.h"

namespace ringmerge {

void BaseViewComponent::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("addBtnListenerList", addBtnListenerList, {});
}

void BaseViewComponent::Awake() {
    for (const engine::Ref<engine::Button>& entry : addBtnListenerList) {
        engine::Button* button = entry.Get();
        // An entry whose button is gone is logged and skipped, so the buttons after it still get
        // bound.
        if (!button) {
            LogTool::ErrLog(this, "当前有按钮丢失 检测面板");
            continue;
        }
        // The node's name is read at click time, so a node renamed after binding reports its
        // current name.
        button->AddListener([this, button] {
            OnClick(button->GetNode().Name());
            GetArchitecture()->SendEvent<ButtonPressEvent>();
        });
    }
}

// Runs when a subclass has not overridden it: the click is only logged, though ButtonPressEvent
// still follows.
void BaseViewComponent::OnClick(const std::string& name) {
    LogTool::WarnLog(this, "有按钮被响应但是方法没有被重写:" + name);
}

}  // namespace ringmerge
