// The rate-the-game window's buttons.
#include "game/ui/UISupport.h"

#include "game/storage/SystemData.h"

namespace ringmerge {

// Handles both buttons by name, sending the rating command before the window closes; other names
// go to BaseUI.
void UISupport::OnClick(const std::string& name) {
    if (name == "btnYes") {
        SendCommand<GotoLikeInfoCommand>();
        CloseForm(false);
    } else if (name == "btnNo") {
        CloseForm(false);
    } else {
        BaseUI::OnClick(name);
    }
}

}  // namespace ringmerge
