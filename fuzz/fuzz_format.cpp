// The placeholder formatter on any pattern, with arguments of every kind it takes.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view pattern(reinterpret_cast<const char*>(data), size);
    const std::string text = engine::Format(pattern, 42, -1.5, "text", std::string("more"), true, 'c', INT64_MIN);
    const std::string none = engine::Format(pattern);
    (void)text;
    (void)none;
    return 0;
}
