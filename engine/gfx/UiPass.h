// The canvases' draws: every live root canvas by sorting order (at equal orders world-space ones first), each subtree depth first so later siblings and children lie on top, as raycasts find them; then the
// immediate-mode overlays. Images are rectangles in their colour, with their sprite's picture or as a rounded
// rectangle; raw images show a render texture; texts are glyph quads from the glyph atlas; canvas groups multiply their
// alpha; a scroll view clips its
// subtree to its rectangle. All quads of a frame stream through one vertex buffer and draw in as few calls as the
// clip rectangles and render textures allow. Corners go through each canvas's camera to screen pixels, so what is drawn lies exactly
// where the event system hit-tests.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Canvas;
class ImmediateGui;
class Node;
class RenderTargets;
class Text;

class UiPass {
public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // Draws into the bound framebuffer of the screen's size, raw images from `targets`; returns the draw calls made.
    int Draw(const std::vector<const ImmediateGui*>& overlays, const RenderTargets& targets);

private:
    enum class Fill : uint8_t { Rounded, Glyph, Sprite, Target };
    struct Vertex {
        float x, y;          // screen pixels from the lower-left corner
        float u, v;          // atlas coordinates
        float localX, localY;  // from the rectangle's centre, in its own units
        float halfWidth, halfHeight, radius;
        float fill;
        Color color;
    };
    struct Batch {
        size_t firstQuad = 0;
        size_t quads = 0;
        Rect clip;  // screen pixels
        GLuint texture = 0;  // the render texture its raw images show
    };

    void DrawCanvas(const Canvas& canvas);
    void Visit(const Node& node, const Matrix4x4& world, const Matrix4x4& toScreen, float alpha);
    void DrawImage(const Node& node, const Matrix4x4& toPixels, float alpha);
    void DrawRawImage(const Node& node, const Matrix4x4& toPixels, float alpha);
    void DrawText(const Node& node, const Matrix4x4& toPixels, float alpha);
    void DrawOverlay(const ImmediateGui& overlay);
    // A quad over `box` (in the space `toPixels` maps to the screen) with its corner radius and atlas texels.
    void Quad(const Matrix4x4& toPixels, Rect box, float radius, Rect uv, Fill fill, Color color);
    // Quads from here on draw clipped to `clip`, sampling `texture` for their raw images.
    void Clip(Rect clip, GLuint texture = 0);
    void UploadGlyphs();
    static void PointAttributesAt(size_t firstVertex);

    // A text's glyph quads as last laid out, and what they were laid out from: a text drawn again unchanged (most of
    // the HUD, frame after frame) is not laid out again. Kept while the text was drawn in the last kKeptFrames frames.
    struct LaidOut {
        std::string text;
        float fontSize = 0.0f;
        Color color;
        Rect box;
        TextAlignment alignment = TextAlignment::UpperLeft;
        bool wrap = false;
        float pixelsPerUnit = 0.0f;
        uint32_t generation = 0;  // of the glyph atlas
        uint64_t drawnIn = 0;     // frame
        std::vector<TextQuad> quads;
    };
    static constexpr uint64_t kKeptFrames = 600;
    // The quads of `text` laid out with these inputs, from the last layout when they are the same.
    const std::vector<TextQuad>& LayOut(const Text& text, float fontSize, Color color, Rect box, float pixelsPerUnit);

    GpuProgram program;
    GLint screenSize = -1;
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint glyphTexture = 0;
    size_t vertexCapacity = 0;
    SpriteAtlas sprites;
    GlyphAtlas glyphs;
    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
    std::vector<Rect> clipStack;
    std::vector<const Canvas*> canvases;
    std::vector<TextQuad> textQuads;
    std::unordered_map<const Text*, LaidOut> layouts;
    uint64_t frame = 0;
    const RenderTargets* targets = nullptr;  // during a Draw
};

}  // namespace engine
