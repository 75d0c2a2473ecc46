// FreeType faces of the UI font and its fallback: code point to face, metrics in ems, and grey rasterising.
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/resources/DataDir.h"
#include "engine/text/Format.h"
#include "engine/ui/GlyphWalker.h"

namespace engine {

struct Font::Faces {
    FT_Library library = nullptr;
    FT_Face face[2] = {nullptr, nullptr};
    float unitsPerEm[2] = {1.0f, 1.0f};
    ~Faces() {
        for (FT_Face f : face)
            if (f) FT_Done_Face(f);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

// `name` in the data folder's fonts/, else `preferred`, else anywhere under /usr/share/fonts.
std::string FindFont(const char* preferred, const char* name) {
    if (const auto bundled = DataDir() / "fonts" / name; std::filesystem::exists(bundled)) return bundled.string();
    if (std::filesystem::exists(preferred)) return preferred;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("/usr/share/fonts", error))
        if (entry.path().filename() == name) return entry.path().string();
    return preferred;
}

FT_Face OpenFace(FT_Library library, const std::string& path, const char* package) {
    if (!std::filesystem::exists(path))
        throw std::runtime_error(Format("Font: {0} is missing (install the Debian package {1})", path, package));
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
        throw std::runtime_error(Format("Font: {0} is not a font FreeType can read", path));
    return face;
}

}  // namespace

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

Font::Font(const std::string& path, const std::string& fallbackPath) : faces(std::make_unique<Faces>()) {
    if (FT_Init_FreeType(&faces->library) != 0) throw std::runtime_error("Font: FreeType could not start");
    faces->face[kPrimary] = OpenFace(faces->library, path, "fonts-dejavu-core");
    if (!fallbackPath.empty()) faces->face[kFallback] = OpenFace(faces->library, fallbackPath, "fonts-wqy-microhei");
    for (int f = 0; f < 2; ++f)
        if (faces->face[f]) faces->unitsPerEm[f] = static_cast<float>(faces->face[f]->units_per_EM);
    const FT_Face primary = faces->face[kPrimary];
    ascender = static_cast<float>(primary->ascender) / faces->unitsPerEm[kPrimary];
    descender = static_cast<float>(primary->descender) / faces->unitsPerEm[kPrimary];
    lineHeight = static_cast<float>(primary->height) / faces->unitsPerEm[kPrimary];
    for (char32_t code = 0; code < ascii.size(); ++code)
        ascii[code] = Read(code);
}

Font::~Font() = default;

Font::GlyphInfo Font::Read(char32_t code) const {
    GlyphInfo info;
    for (const FaceId face : {kPrimary, kFallback})
        if (faces->face[face] && (info.index = FT_Get_Char_Index(faces->face[face], code)) != 0) {
            info.face = face;
            break;
        }
    if (info.index == 0) info.face = kPrimary;
    const FT_Face f = faces->face[info.face];
    if (FT_Load_Glyph(f, info.index, FT_LOAD_NO_SCALE) == 0)
        info.advance = static_cast<float>(f->glyph->advance.x) / faces->unitsPerEm[info.face];
    return info;
}

const Font::GlyphInfo& Font::Find(char32_t code) const {
    if (code < ascii.size()) return ascii[code];
    if (const auto found = others.find(code); found != others.end()) return found->second;
    return others.emplace(code, Read(code)).first->second;
}

bool Font::HasGlyph(FaceId face, char32_t code) const {
    return faces->face[face] && FT_Get_Char_Index(faces->face[face], code) != 0;
}

float Font::Kerning(const GlyphInfo& left, const GlyphInfo& right) const {
    const FT_Face f = faces->face[left.face];
    if (left.face != right.face || !FT_HAS_KERNING(f)) return 0.0f;
    FT_Vector kern{};
    FT_Get_Kerning(f, left.index, right.index, FT_KERNING_UNSCALED, &kern);
    return static_cast<float>(kern.x) / faces->unitsPerEm[left.face];
}

float Font::MeasureWidth(std::string_view text, float fontSize) const {
    GlyphWalker walker(*this, text, fontSize);
    float widest = 0.0f;
    while (walker.Next())
        widest = std::max(widest, walker.PenAfter());
    return widest;
}

Font::Bitmap Font::Rasterise(FaceId face, char32_t code, int pixelSize, bool bold) {
    const FT_Face f = faces->face[face];
    if (!f || FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize)) != 0) return {};
    // Light hinting snaps only vertically, so the drawn glyphs keep the unhinted advances the layout measures with.
    if (FT_Load_Glyph(f, FT_Get_Char_Index(f, code), FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return {};
    FT_GlyphSlot slot = f->glyph;
    if (bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // Emboldening widens and heightens the outline by the strength; shifting back by half keeps it centred.
        const FT_Pos strength = std::max<FT_Pos>(FT_MulFix(f->units_per_EM, f->size->metrics.y_scale) / 24, 32);
        FT_Outline_Embolden(&slot->outline, strength);
        FT_Outline_Translate(&slot->outline, -strength / 2, -strength / 2);
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return {};
    const FT_Bitmap& bitmap = slot->bitmap;
    return {
        bitmap.buffer,   static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), bitmap.pitch, slot->bitmap_left,
        slot->bitmap_top};
}

}  // namespace engine
