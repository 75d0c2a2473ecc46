// The tip's timing: a new showing stops the running countdown (the window base does) and starts it again.
#include "game/ui/Win_MsgTipWindow.h"

#include <string>

#include "game/core/LogTool.h"
#include "game/ui/UIMessage.h"

namespace ringmerge {
namespace {

constexpr std::string_view kCloseTrigger = "Close";

}  // namespace

void Win_MsgTipWindow::OnShow(const IUIPassParameter* parameter) {
    if (engine::Animator* anim = UIart->m_anim.Get()) anim->ResetTrigger(kCloseTrigger);
    std::string title;
    if (const auto* message = dynamic_cast<const MessageUIParmaeter*>(parameter))
        title = message->message;
    else
        LogTool::ErrLog(this, "没有消息内容");
    if (engine::Text* label = UIart->txtTitle.Get()) label->SetText(title);
    StartRoutine(CloseLater());
}

engine::Routine Win_MsgTipWindow::CloseLater() {
    co_await engine::WaitSeconds{ShowTime};
    if (engine::Animator* anim = UIart->m_anim.Get()) anim->SetTrigger(kCloseTrigger);
    co_await engine::WaitSeconds{CloseTime};
    CloseForm(false);
}

}  // namespace ringmerge
