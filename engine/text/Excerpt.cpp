// Cutting long values for messages.
#include "engine/text/Excerpt.h"

namespace engine {

std::string Excerpt(std::string_view text) {
    if (text.size() <= ExcerptLength) return std::string(text);
    // `cut` indexes the first byte left out: a two-byte character at bytes 59 and 60 moves it to
    // 59, dropping that character whole.
    size_t cut = ExcerptLength;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " characters)";
}

}  // namespace engine
