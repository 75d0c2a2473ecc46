// Event lines built with nlohmann-json, fields in a fixed order, appended and flushed one at a time.
#include "engine/services/AnalyticsService.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/time/WallClock.h"

namespace engine {

// Turns each custom event into one JSON line, keeps it in memory and, when a path is set, appends
// it to the log file. A failed write loses only the file copy and is reported once until
// SetLogPath is called again.
AnalyticsService& AnalyticsService::Shared() {
    static AnalyticsService service;
    return service;
}

void AnalyticsService::SetLogPath(std::filesystem::path path) {
    logPath = std::move(path);
    reportedFailure = false;
}

void AnalyticsService::TrackCustomEvent(std::string_view name, const AnalyticsValues& values) {
    nlohmann::ordered_json valueObject = nlohmann::ordered_json::object();
    // The map yields its keys sorted, so values given as "b", "a" are written "a", "b".
    for (const auto& entry : values)
        std::visit([&](const auto& v) { valueObject[entry.first] = v; }, entry.second.Get());
    const int64_t time = WallClock::Now();
    nlohmann::ordered_json line;
    line["name"] = name;
    line["values"] = std::move(valueObject);
    line["time"] = time;
    // The replace handler substitutes invalid UTF-8, where the default one would throw.
    AnalyticsEvent& event = events.emplace_back(AnalyticsEvent{
        std::string(name), values, time, line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)});
    if (!logPath.empty()) Append(event.line);
}

void AnalyticsService::Append(const std::string& line) {
    // Binary mode keeps the line end a single '\n' on Windows too.
    std::ofstream file(logPath, std::ios::app | std::ios::binary);
    file << line << '\n';
    // Flushed before the test, so that an error held back by buffering shows in the stream state.
    file.flush();
    if (file || reportedFailure) return;
    reportedFailure = true;
    Log::Error(Format("Analytics: cannot append events to \"{0}\"; check that its folder exists and is writable",
                      logPath.string()));
}

}  // namespace engine
