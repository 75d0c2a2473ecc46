// The message routine: an eased pop-in, the stay, an eased fade-out, then the window closes itself. A new showing
// stops the running routine (the window base does) and starts it again, so the newest text gets the full stay.
#include "game/ui/UIMessage.h"

#include <algorithm>

#include "engine/resources/FieldReader.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "game/core/LogTool.h"
#include "game/ui/UI.h"

namespace ringmerge {
namespace {

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// The eased progress after `t` of `duration` seconds.
float Eased(float t, float duration) {
    static const engine::EaseFunction ease = engine::EaseFunctionOf(engine::Ease::InOutSine);
    return Clamp01(ease(Clamp01(t / duration)));
}

}  // namespace

void UIMessage::ReadFields(const engine::FieldReader& fields) {
    BaseUI::ReadFields(fields);
    fields.Optional("lb_message", lb_message, engine::Ref<engine::RichText>{});
    fields.Optional("lb_text", lb_text, engine::Ref<engine::Text>{});
    fields.Optional("bg", bg, engine::Ref<engine::Node>{});
}

void UIMessage::OnShow(const IUIPassParameter* parameter) {
    std::string text;
    if (const auto* passed = dynamic_cast<const MessageUIParmaeter*>(parameter))
        text = passed->message;
    else
        LogTool::ErrLog(this, "没有消息内容");
    if (engine::Text* plain = lb_text.Get()) plain->SetText(text);
    if (engine::RichText* rich = lb_message.Get()) rich->SetText(text);
    StartRoutine(ShowMessage());
}

engine::Routine UIMessage::ShowMessage() {
    float t = 0.0f;
    while (true) {
        t += engine::Time::DeltaTime();
        const float e = Eased(t, PopTime);
        canvasGroup->alpha = e;
        if (engine::Node* panel = bg.Get()) panel->SetLocalScale({e, e, e});
        if (t >= PopTime) break;
        co_await engine::NextFrame{};
    }
    co_await engine::WaitSeconds{StayTime};
    t = 0.0f;
    while (true) {
        t += engine::Time::DeltaTime();
        canvasGroup->alpha = Clamp01(1.0f - Eased(t, FadeTime));
        if (t >= FadeTime) break;
        co_await engine::NextFrame{};
    }
    CloseForm(false);
}

void ShowMessageCommand::OnExecute() {
    const MessageUIParmaeter parameter(message);
    UI::Instance().ShowForm<UIMessage>(&parameter);
}

}  // namespace ringmerge
