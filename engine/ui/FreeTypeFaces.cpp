// FreeType faces: code point to glyph, metrics in font units, and grey rasterising.
#include "engine/ui/FreeTypeFaces.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/text/Format.h"
#include "engine/ui/FontFile.h"

namespace engine {
namespace {

// The message of a missing file names `package`, but an unreadable font names only the path. A
// collection opens at its face 0.
FT_Face OpenFace(FT_Library library, const std::string& path, const char* package) {
    CheckFontFile(path, package);
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
        throw std::runtime_error(Format("Font: {0} is not a font FreeType can read", path));
    return face;
}

}  // namespace

// A constructor that throws never has its destructor run, so the catch releases the library and
// any face already open before passing the error on. An empty fallback path leaves that face null.
FreeTypeFaces::FreeTypeFaces(const std::string& path, const std::string& fallbackPath) {
    FT_Library ft = nullptr;
    if (FT_Init_FreeType(&ft) != 0) throw std::runtime_error("Font: FreeType could not start");
    library = ft;
    try {
        faces[Font::kPrimary] = OpenFace(ft, path, "fonts-dejavu-core");
        if (!fallbackPath.empty()) faces[Font::kFallback] = OpenFace(ft, fallbackPath, "fonts-wqy-microhei");
    } catch (...) {
        Close();
        throw;
    }
}

FreeTypeFaces::~FreeTypeFaces() {
    Close();
}

// Faces go before the library, because FT_Done_FreeType destroys the faces still open and their
// pointers would then dangle. Each handle is nulled as it is released, so a second call does
// nothing.
void FreeTypeFaces::Close() {
    for (void*& f : faces)
        if (f) FT_Done_Face(static_cast<FT_Face>(std::exchange(f, nullptr)));
    if (library) FT_Done_FreeType(static_cast<FT_Library>(std::exchange(library, nullptr)));
}

float FreeTypeFaces::UnitsPerEm(Font::FaceId face) const {
    return static_cast<float>(static_cast<FT_Face>(faces[face])->units_per_EM);
}

unsigned FreeTypeFaces::GlyphIndex(Font::FaceId face, char32_t code) const {
    // An absent fallback answers 0 like a face without the glyph. The metric readers have no such
    // check and need a loaded face.
    return faces[face] ? FT_Get_Char_Index(static_cast<FT_Face>(faces[face]), code) : 0;
}

float FreeTypeFaces::Advance(Font::FaceId face, unsigned index) const {
    const FT_Face f = static_cast<FT_Face>(faces[face]);
    // FT_LOAD_NO_SCALE keeps the advance in font units, whatever pixel size Rasterise set last.
    // The load reuses the face's one glyph slot, replacing what Rasterise left there.
    return FT_Load_Glyph(f, index, FT_LOAD_NO_SCALE) == 0 ? static_cast<float>(f->glyph->advance.x) : 0.0f;
}

float FreeTypeFaces::Kerning(Font::FaceId face, unsigned left, unsigned right) const {
    const FT_Face f = static_cast<FT_Face>(faces[face]);
    if (!FT_HAS_KERNING(f)) return 0.0f;
    FT_Vector kern{};
    // `kern` starts at zero, so a failed look-up counts as no kerning.
    FT_Get_Kerning(f, left, right, FT_KERNING_UNSCALED, &kern);
    return static_cast<float>(kern.x);
}

float FreeTypeFaces::Ascender(Font::FaceId face) const {
    return static_cast<float>(static_cast<FT_Face>(faces[face])->ascender);
}

float FreeTypeFaces::Descender(Font::FaceId face) const {
    return static_cast<float>(static_cast<FT_Face>(faces[face])->descender);
}

float FreeTypeFaces::LineHeight(Font::FaceId face) const {
    return static_cast<float>(static_cast<FT_Face>(faces[face])->height);
}

Font::Bitmap FreeTypeFaces::Rasterise(Font::FaceId face, char32_t code, int pixelSize, bool bold) {
    const FT_Face f = static_cast<FT_Face>(faces[face]);
    // Width 0 tells FreeType to use the height for both.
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
    // `buffer` belongs to the face's glyph slot and is not copied, so the next glyph loaded from
    // this face invalidates it.
    return {
        bitmap.buffer,   static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), bitmap.pitch, slot->bitmap_left,
        slot->bitmap_top};
}

}  // namespace engine
