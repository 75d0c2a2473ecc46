// Tag forms of the game's log lines.
#include "game/core/LogTool.h"

#include "engine/log/Log.h"

namespace ringmerge {

// Formats tagged lines and hands them to the engine log at warning or error level. The
// two-argument forms take the tag from the source's dynamic type through ClassOf, while the longer
// forms use the caller's class name and ignore the source. A null source gives an empty name, so
// its line starts with "[]:".
std::string_view LogTool::ClassOf(const ILogInterface* source) {
    return source ? std::string_view(DynamicTypeName(*source)) : std::string_view();
}

std::string LogTool::LogMessage(std::string_view message, std::string_view className) {
    std::string line;
    // The 3 covers "[" and "]:", so class "Pool" with message "empty" reserves 4 + 5 + 3 = 12
    // characters, the exact length of "[Pool]:empty".
    line.reserve(className.size() + message.size() + 3);
    line.append("[").append(className).append("]:").append(message);
    return line;
}

std::string LogTool::LogMessage(std::string_view message, std::string_view className, std::string_view transformName) {
    std::string line;
    // The 6 is the punctuation: "[" is 1, "],[" is 3 and "]:" is 2.
    line.reserve(className.size() + transformName.size() + message.size() + 6);
    line.append("[").append(className).append("],[").append(transformName).append("]:").append(message);
    return line;
}

void LogTool::WarnLog(const ILogInterface* source, std::string_view message) {
    engine::Log::Warning(LogMessage(message, ClassOf(source)));
}

void LogTool::ErrLog(const ILogInterface* source, std::string_view message) {
    engine::Log::Error(LogMessage(message, ClassOf(source)));
}

void LogTool::WarnLog(const ILogInterface*, std::string_view message, std::string_view className) {
    engine::Log::Warning(LogMessage(message, className));
}

void LogTool::ErrLog(const ILogInterface*, std::string_view message, std::string_view className) {
    engine::Log::Error(LogMessage(message, className));
}

void LogTool::WarnLog(const ILogInterface*, std::string_view message, std::string_view className,
                      std::string_view transformName) {
    engine::Log::Warning(LogMessage(message, className, transformName));
}

void LogTool::ErrLog(const ILogInterface*, std::string_view message, std::string_view className,
                     std::string_view transformName) {
    engine::Log::Error(LogMessage(message, className, transformName));
}

}  // namespace ringmerge
