// Placeholder substitution for Format.
#include "engine/text/Format.h"

namespace engine {
namespace {

// `text(i)` gives argument i's text.
template <typename TextOf>
void Substitute(std::string& out, std::string_view pattern, size_t count, TextOf text) {
    // Text already in `out` stays; the result is added behind it.
    out.reserve(out.size() + pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Doubled braces are taken before placeholders, so "{{0}}" gives "{0}" and not an
        // argument.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out.push_back(c);
            ++i;
            continue;
        }
        if (c == '{') {
            size_t end = pattern.find('}', i + 1);
            size_t index = 0;
            const char* first = pattern.data() + i + 1;
            // Without a closing brace the range is empty and the parse fails, so no pointer is
            // formed from npos.
            const char* last = pattern.data() + (end == std::string_view::npos ? i + 1 : end);
            auto parsed = std::from_chars(first, last, index);
            // The index must fill the braces completely: "{0:x}", "{ 0}" and "{}" stay as written,
            // as does an index that is too large.
            if (end != std::string_view::npos && parsed.ec == std::errc() && parsed.ptr == last && index < count) {
                out.append(text(index));
                // Continues behind the closing brace. The argument's text is not scanned, so
                // braces in it stay as they are.
                i = end;
                continue;
            }
        }
        // A rejected placeholder gives up only its opening brace here and the scan goes on right
        // after it, so in "{a {0}" the inner placeholder is still replaced.
        out.push_back(c);
    }
}

}  // namespace

void FormatTo(std::string& out, std::string_view pattern, const FormatArg* args, size_t count) {
    // Substitute asks only for indices below count, so `args` may be null when count is 0.
    Substitute(out, pattern, count, [args](size_t i) { return args[i].Text(); });
}

void FormatTo(std::string& out, std::string_view pattern, std::span<const std::string> args) {
    // The stated return type matters: a deduced one would be std::string and copy every argument.
    Substitute(out, pattern, args.size(), [args](size_t i) -> std::string_view { return args[i]; });
}

}  // namespace engine
