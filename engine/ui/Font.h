// The UI font's metrics: horizontal advances and kerning of DejaVu Sans read with FreeType, for measuring the
// rendered width of a text at a font size. Rich-text tags take no width.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Font {
public:
    // The shared UI font, loaded on first use; throws std::runtime_error naming the path when the file is missing.
    static Font& Default();
    // A font from a TrueType file; throws std::runtime_error naming the path when it cannot be read.
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The advance width of `text` at `fontSize` pixels per em, with <size=N> spans measured at their size and every
    // tag (<color=...>, <b>, closing tags, unknown ones) left out.
    float MeasureWidth(std::string_view text, float fontSize) const;

    // The shared font is the one in the data folder's fonts/ (see DataDir), else this one, else the first found
    // anywhere under /usr/share/fonts.
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static std::string FindDefaultPath();

private:
    struct Face;

    float Advance(char32_t code) const;
    float Kerning(char32_t left, char32_t right) const;

    std::unique_ptr<Face> face;
    float unitsPerEm = 1.0f;
    // Advances of the ASCII range in font units, read once; the rest are asked of FreeType.
    std::array<float, 128> asciiAdvance{};
};

}  // namespace engine
