// The engine log's sink and its standard-error default.
#include "engine/log/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

LogLevel consoleLevel = LogLevel::Warning;

void ConsoleSink(LogLevel level, std::string_view message) {
    if (level < consoleLevel) return;
    const std::string_view name = LogLevelName(level);
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(), static_cast<int>(message.size()),
                 message.data());
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = ConsoleSink;
    return sink;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "unknown";
}

void Log::Write(LogLevel level, std::string_view message) {
    CurrentSink()(level, message);
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : Sink(ConsoleSink);
    return previous;
}

void Log::SetConsoleLevel(LogLevel level) {
    consoleLevel = level;
}

}  // namespace engine
