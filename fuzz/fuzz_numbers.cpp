// The stored-number parsers on any text: no crash, and every number they give is written in a form that reads back
// (the shortest text exactly, the 15-digit text within its rounding, integers exactly).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/text/NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto value = engine::ParseDouble(text)) {
        if (std::isnan(*value)) {
            if (!std::isnan(*engine::ParseDouble(engine::FormatDouble15(*value)))) std::abort();
        } else {
            if (engine::ParseDouble(engine::ShortestText(*value)) != *value) std::abort();
            const auto rounded = engine::ParseDouble(engine::FormatDouble15(*value));
            if (!rounded || (*value != 0.0 && std::fabs(*rounded / *value - 1.0) > 1e-14 && std::isnormal(*value)))
                std::abort();
        }
    }
    if (const auto value = engine::ParseInt64(text))
        if (engine::ParseInt64(engine::FormatInt64(*value)) != *value) std::abort();
    return 0;
}
