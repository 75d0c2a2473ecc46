// The analytics service stand-in: custom events with a name and named values, each appended as one JSON line
// {"name":…,"values":{…},"time":<local wall-clock ticks>} to the file the host names, and kept in memory.
#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A number, a text or a flag. Integers stay integers in the JSON line.
class AnalyticsValue {
public:
    using Variant = std::variant<int64_t, double, bool, std::string>;

    template <std::integral T>
    requires(!std::same_as<T, bool>) AnalyticsValue(T number) : value(static_cast<int64_t>(number)) {}
    template <std::floating_point T>
    AnalyticsValue(T number) : value(static_cast<double>(number)) {}
    AnalyticsValue(bool flag) : value(flag) {}
    AnalyticsValue(std::string text) : value(std::move(text)) {}
    AnalyticsValue(std::string_view text) : value(std::string(text)) {}
    AnalyticsValue(const char* text) : value(std::string(text)) {}

    const Variant& Get() const { return value; }
    bool operator==(const AnalyticsValue&) const = default;

private:
    Variant value;
};

using AnalyticsValues = std::map<std::string, AnalyticsValue, std::less<>>;

struct AnalyticsEvent {
    std::string name;
    AnalyticsValues values;
    int64_t time = 0;
    std::string line;  // the JSON line as written
};

class AnalyticsService {
public:
    // The instance the game talks to.
    static AnalyticsService& Shared();

    AnalyticsService() = default;
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // The file events are appended to; an empty path keeps them in memory only.
    void SetLogPath(std::filesystem::path path);
    const std::filesystem::path& LogPath() const { return logPath; }

    void TrackCustomEvent(std::string_view name, const AnalyticsValues& values = {});

    const std::vector<AnalyticsEvent>& Events() const { return events; }
    void ClearEvents() { events.clear(); }

private:
    void Append(const std::string& line);

    std::filesystem::path logPath;
    bool reportedFailure = false;  // a file that cannot be written is reported once, not at every event
    std::vector<AnalyticsEvent> events;
};

}  // namespace engine
