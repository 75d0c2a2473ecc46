// The message window: a short text that pops in, stays two seconds and fades out, and the command that shows it.
#pragma once

#include <string>
#include <utility>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "game/core/ICommand.h"
#include "game/ui/BaseUI.h"

namespace ringmerge {

struct MessageUIParmaeter : IUIPassParameter {
    std::string message;

    MessageUIParmaeter() = default;
    explicit MessageUIParmaeter(std::string text) : message(std::move(text)) {}
};

class UIMessage : public BaseUI {
public:
    static constexpr float PopTime = 0.2f;
    static constexpr float StayTime = 2.0f;
    static constexpr float FadeTime = 0.2f;

    engine::Ref<engine::RichText> lb_message;
    engine::Ref<engine::Text> lb_text;
    engine::Ref<engine::Node> bg;  // the panel, scaled from 0 to 1 as the message pops in

    void ReadFields(const engine::FieldReader& fields) override;
    void OnShow(const IUIPassParameter* parameter) override;

private:
    engine::Routine ShowMessage();
};

class ShowMessageCommand : public AbstractCommand {
public:
    explicit ShowMessageCommand(std::string text) : message(std::move(text)) {}
    std::string message;

protected:
    void OnExecute() override;
};

}  // namespace ringmerge
