// FreeType-backed text measurement with rich-text tags skipped.
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/resources/DataDir.h"
#include "engine/text/Format.h"

namespace engine {

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

// Decodes one UTF-8 sequence at `i`, advancing it; malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) > text.size()) return U'\uFFFD';
    char32_t code = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k)
        code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    return code;
}

// The length of a rich-text tag starting at `i` ("<b>", "</size>", "<color=#fff>"), 0 when none starts there.
size_t TagLength(std::string_view text, size_t i) {
    if (text[i] != '<') return 0;
    size_t j = i + 1;
    if (j < text.size() && text[j] == '/') ++j;
    const size_t nameStart = j;
    while (j < text.size() && ((text[j] >= 'a' && text[j] <= 'z') || (text[j] >= 'A' && text[j] <= 'Z')))
        ++j;
    if (j == nameStart) return 0;
    const size_t close = text.find('>', j);
    if (close == std::string_view::npos || text.find('<', j) < close) return 0;
    return close + 1 - i;
}

}  // namespace

Font& Font::Default() {
    static Font font(FindDefaultPath());
    return font;
}

std::string Font::FindDefaultPath() {
    if (const auto bundled = DataDir() / "fonts" / "DejaVuSans.ttf"; std::filesystem::exists(bundled))
        return bundled.string();
    if (std::filesystem::exists(kDefaultPath)) return kDefaultPath;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("/usr/share/fonts", error))
        if (entry.path().filename() == "DejaVuSans.ttf") return entry.path().string();
    return kDefaultPath;
}

Font::Font(const std::string& path) : face(std::make_unique<Face>()) {
    if (!std::filesystem::exists(path))
        throw std::runtime_error(Format("Font: {0} is missing (install the Debian package fonts-dejavu-core)", path));
    if (FT_Init_FreeType(&face->library) != 0) throw std::runtime_error("Font: FreeType could not start");
    if (FT_New_Face(face->library, path.c_str(), 0, &face->face) != 0)
        throw std::runtime_error(Format("Font: {0} is not a font FreeType can read", path));
    unitsPerEm = static_cast<float>(face->face->units_per_EM);
    for (char32_t code = 0; code < asciiAdvance.size(); ++code) {
        const FT_UInt glyph = FT_Get_Char_Index(face->face, code);
        asciiAdvance[code] = FT_Load_Glyph(face->face, glyph, FT_LOAD_NO_SCALE) == 0
                                 ? static_cast<float>(face->face->glyph->advance.x)
                                 : 0.0f;
    }
}

Font::~Font() = default;

float Font::Advance(char32_t code) const {
    if (code < asciiAdvance.size()) return asciiAdvance[code];
    const FT_UInt glyph = FT_Get_Char_Index(face->face, code);
    if (FT_Load_Glyph(face->face, glyph, FT_LOAD_NO_SCALE) != 0) return 0.0f;
    return static_cast<float>(face->face->glyph->advance.x);
}

float Font::Kerning(char32_t left, char32_t right) const {
    if (!FT_HAS_KERNING(face->face)) return 0.0f;
    FT_Vector kern{};
    FT_Get_Kerning(face->face, FT_Get_Char_Index(face->face, left), FT_Get_Char_Index(face->face, right),
                   FT_KERNING_UNSCALED, &kern);
    return static_cast<float>(kern.x);
}

float Font::MeasureWidth(std::string_view text, float fontSize) const {
    constexpr int kMaxSizeDepth = 8;
    float sizes[kMaxSizeDepth] = {fontSize};
    int depth = 0;
    float width = 0.0f;
    char32_t previous = 0;
    for (size_t i = 0; i < text.size();) {
        if (const size_t tag = TagLength(text, i)) {
            const std::string_view body = text.substr(i + 1, tag - 2);
            if (body.starts_with("size=") && depth + 1 < kMaxSizeDepth) {
                float size = sizes[depth];
                std::from_chars(body.data() + 5, body.data() + body.size(), size);
                sizes[++depth] = size;
            } else if (body == "/size" && depth > 0) {
                --depth;
            }
            i += tag;
            continue;
        }
        const char32_t code = NextCodePoint(text, i);
        const float scale = sizes[depth] / unitsPerEm;
        if (previous) width += Kerning(previous, code) * scale;
        width += Advance(code) * scale;
        previous = code;
    }
    return width;
}

}  // namespace engine
