// The UI font over the platform's font reader: code point to face, metrics in ems, the glyph cache, measuring.
#include "engine/ui/Font.h"

#include <algorithm>
#include <filesystem>

#include "engine/resources/DataDir.h"
#include "engine/ui/GlyphWalker.h"
#ifdef __EMSCRIPTEN__
#include "engine/ui/StbFaces.h"
#else
#include "engine/ui/FreeTypeFaces.h"
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
// Picks the platform's font reader at compile time and builds the font on top of it. The
// constructor opens the faces, converts the primary face's metrics to ems and reads the ASCII
// glyphs in advance; Find serves those from an array and caches other code points as they are
// asked for. Measuring and kerning work in ems, so one cached entry serves all font sizes.
struct Font::Faces : StbFaces {
    using StbFaces::StbFaces;
};
#else
struct Font::Faces : FreeTypeFaces {
    using FreeTypeFaces::FreeTypeFaces;
};
#endif

namespace {

// `name` in the data folder's fonts/, else `preferred`, else anywhere under /usr/share/fonts.
std::string FindFont(const char* preferred, const char* name) {
    if (const auto bundled = DataDir() / "fonts" / name; std::filesystem::exists(bundled)) return bundled.string();
    if (std::filesystem::exists(preferred)) return preferred;
    // With the error code, a folder that cannot be opened gives an empty walk instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("/usr/share/fonts", error))
        if (entry.path().filename() == name) return entry.path().string();
    // Returned even though it does not exist, so that opening it fails with an error naming this
    // path.
    return preferred;
}

}  // namespace

// The static is built on the first call; if that throws, the next call tries again.
Font& Font::Default() {
    static Font font(FindDefaultPath(), FindFallbackPath());
    return font;
}

std::string Font::FindDefaultPath() {
    return FindFont(kDefaultPath, "DejaVuSans.ttf");
}

std::string Font::FindFallbackPath() {
    return FindFont(kFallbackPath, "wqy-microhei.ttc");
}

Font::Font(const std::string& path, const std::string& fallbackPath)
    : faces(std::make_unique<Faces>(path, fallbackPath)) {
    const float unitsPerEm = faces->UnitsPerEm(kPrimary);
    ascender = faces->Ascender(kPrimary) / unitsPerEm;
    descender = faces->Descender(kPrimary) / unitsPerEm;
    lineHeight = faces->LineHeight(kPrimary) / unitsPerEm;
    // This must come after the faces are open, since Read queries them.
    for (char32_t code = 0; code < ascii.size(); ++code)
        ascii[code] = Read(code);
}

Font::~Font() = default;

Font::GlyphInfo Font::Read(char32_t code) const {
    GlyphInfo info;
    // Index 0 means no glyph. When neither face has one, `face` stays primary and `index` stays 0,
    // which selects that face's missing-glyph box.
    for (const FaceId face : {kPrimary, kFallback})
        if ((info.index = faces->GlyphIndex(face, code)) != 0) {
            info.face = face;
            break;
        }
    // Each face is divided by its own units per em, as the two may differ.
    info.advance = faces->Advance(info.face, info.index) / faces->UnitsPerEm(info.face);
    return info;
}

const Font::GlyphInfo& Font::Find(char32_t code) const {
    if (code < ascii.size()) return ascii[code];
    if (const auto found = others.find(code); found != others.end()) return found->second;
    // References into an unordered_map survive later insertions, so a caller may hold two results
    // at once. This const method changes the cache, so calls from several threads need a lock.
    return others.emplace(code, Read(code)).first->second;
}

bool Font::HasGlyph(FaceId face, char32_t code) const {
    return faces->GlyphIndex(face, code) != 0;
}

float Font::Kerning(const GlyphInfo& left, const GlyphInfo& right) const {
    // Glyph indices of different faces have no common kerning table.
    if (left.face != right.face) return 0.0f;
    return faces->Kerning(left.face, left.index, right.index) / faces->UnitsPerEm(left.face);
}

float Font::MeasureWidth(std::string_view text, float fontSize) const {
    GlyphWalker walker(*this, text, fontSize);
    float widest = 0.0f;
    while (walker.Next())
        widest = std::max(widest, walker.PenAfter());
    return widest;
}

Font::Bitmap Font::Rasterise(FaceId face, char32_t code, int pixelSize, bool bold) {
    return faces->Rasterise(face, code, pixelSize, bold);
}

}  // namespace engine
