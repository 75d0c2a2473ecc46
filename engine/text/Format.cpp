// Placeholder substitution for Format.
#include "engine/text/Format.h"

namespace engine {

void FormatTo(std::string& out, std::string_view pattern, const FormatArg* args, size_t count) {
    out.reserve(out.size() + pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out.push_back(c);
            ++i;
            continue;
        }
        if (c == '{') {
            size_t end = pattern.find('}', i + 1);
            size_t index = 0;
            const char* first = pattern.data() + i + 1;
            const char* last = pattern.data() + (end == std::string_view::npos ? i + 1 : end);
            auto parsed = std::from_chars(first, last, index);
            if (end != std::string_view::npos && parsed.ec == std::errc() && parsed.ptr == last && index < count) {
                out.append(args[index].Text());
                i = end;
                continue;
            }
        }
        out.push_back(c);
    }
}

}  // namespace engine
