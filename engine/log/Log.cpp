// The engine log's sink and its standard-error default.
#include "engine/log/Log.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace engine {
namespace {

// Messages pass through Log::Write to whichever sink CurrentSink holds, at first ConsoleSink. That
// one filters by this level, prints the first copy of each remembered warning or error and counts
// the rest. FlushRepeats later reports those counts and forgets them, so the same messages can
// print afresh. The mutex covers the repeat table only, not the sink or this level.
LogLevel consoleLevel = LogLevel::Warning;

struct Repeats {
    std::mutex mutex;
    // By level and message: how often it came. Bounded, so that a flood of distinct messages cannot grow it for ever.
    std::map<std::pair<LogLevel, std::string>, long long, std::less<>> seen;
};

// A function-local static is built on first use, so logging works even during the start-up of
// other globals.
Repeats& TheRepeats() {
    static Repeats repeats;
    return repeats;
}

// Once the table is full, new messages are still printed each time, just not remembered or
// counted.
constexpr size_t MostRemembered = 4096;

void Print(LogLevel level, std::string_view message, std::string_view suffix = {}) {
    const std::string_view name = LogLevelName(level);
    // A string_view need not end in a zero, so each piece is printed with its explicit length.
    std::fprintf(stderr, "[%.*s] %.*s%.*s\n", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(message.size()), message.data(), static_cast<int>(suffix.size()), suffix.data());
}

void ConsoleSink(LogLevel level, std::string_view message) {
    if (level < consoleLevel) return;
    // Info messages are never collapsed; each one that passes the level prints.
    if (level >= LogLevel::Warning) {
        Repeats& repeats = TheRepeats();
        const std::lock_guard guard(repeats.mutex);
        auto key = std::make_pair(level, std::string(message));
        if (const auto found = repeats.seen.find(key); found != repeats.seen.end()) {
            ++found->second;
            return;
        }
        if (repeats.seen.size() < MostRemembered) repeats.seen.emplace(std::move(key), 1);
    }
    Print(level, message);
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
    // An empty function would throw when called, so it is replaced by the console sink.
    CurrentSink() = sink ? std::move(sink) : Sink(ConsoleSink);
    return previous;
}

void Log::FlushRepeats() {
    Repeats& repeats = TheRepeats();
    const std::lock_guard guard(repeats.mutex);
    // A message seen once was already printed in full and is skipped; one that came five times
    // prints again with "(reported 5 times in all)".
    for (const auto& [key, count] : repeats.seen)
        if (count > 1) Print(key.first, key.second, " (reported " + std::to_string(count) + " times in all)");
    repeats.seen.clear();
}

void Log::SetConsoleLevel(LogLevel level) {
    consoleLevel = level;
}

}  // namespace engine
