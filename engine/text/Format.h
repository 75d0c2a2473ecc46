// Composite formatting with numbered placeholders ("{0} of {1}"), the way the game's texts and log lines are written.
#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/FloatChars.h"

namespace engine {

// The text of one argument: integers in decimal, floating point in its shortest round-trip form,
// bools as "True"/"False", strings as they are.
class FormatArg {
public:
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T value) {
        auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        text = std::string_view(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
    }
    template <std::floating_point T>
    FormatArg(T value) {
        auto result = FloatToChars(buffer.data(), buffer.data() + buffer.size(), value);
        text = std::string_view(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
    }
    FormatArg(bool value) : text(value ? "True" : "False") {}
    FormatArg(char value) : buffer{value}, text(buffer.data(), 1) {}
    FormatArg(std::string_view value) : text(value) {}
    FormatArg(const std::string& value) : text(value) {}
    FormatArg(const char* value) : text(value) {}

    FormatArg(const FormatArg&) = delete;
    FormatArg& operator=(const FormatArg&) = delete;

    std::string_view Text() const { return text; }

private:
    std::array<char, 32> buffer{};
    std::string_view text;
};

// Appends `pattern` to `out` with "{N}" replaced by argument N and "{{", "}}" by single braces.
// A placeholder without an argument is kept as written.
void FormatTo(std::string& out, std::string_view pattern, const FormatArg* args, size_t count);
// The same with arguments that are texts already, as authored texts get them.
void FormatTo(std::string& out, std::string_view pattern, std::span<const std::string> args);

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    std::string out;
    if constexpr (sizeof...(Args) == 0) {
        FormatTo(out, pattern, nullptr, 0);
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        FormatTo(out, pattern, list, sizeof...(Args));
    }
    return out;
}

}  // namespace engine
