// The message seam and its log default.
#include "game/core/MessageHost.h"

#include <utility>

#include "engine/log/Log.h"
#include "game/core/LogTool.h"
#include "game/core/TypeName.h"

namespace ringmerge {
namespace {

// Routes messages through one replaceable function in a local static, which starts as the log
// writer.
void LogMessage(std::string_view text) {
    engine::Log::Info(LogTool::LogMessage(text, TypeName<MessageHost>()));
}

MessageHost::Shower& CurrentShower() {
    static MessageHost::Shower shower = LogMessage;
    return shower;
}

}  // namespace

void MessageHost::ShowMessage(std::string_view text) {
    CurrentShower()(text);
}

MessageHost::Shower MessageHost::SetShower(Shower shower) {
    Shower previous = std::move(CurrentShower());
    // An empty shower becomes LogMessage, so the slot stays callable; invoking an empty
    // std::function would throw std::bad_function_call.
    CurrentShower() = shower ? std::move(shower) : Shower(LogMessage);
    return previous;
}

}  // namespace ringmerge
