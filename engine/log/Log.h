// The engine log: info, warning and error messages handed to one replaceable sink (standard error by default).
#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

std::string_view LogLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink and returns the previous one; an empty sink restores the standard-error sink.
    static Sink SetSink(Sink sink);
    // The standard-error sink prints messages at or above this level (Warning unless changed). It prints a warning or
    // error once and counts its identical repeats, which FlushRepeats then tells with their counts.
    static void SetConsoleLevel(LogLevel level);
    static void FlushRepeats();
};

}  // namespace engine
