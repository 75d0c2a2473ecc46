// Building the frame's UI quads and drawing them.
#include "engine/gfx/UiPass.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/RenderTargets.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingScrollView.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Turns canvases and overlays into one list of quads each frame and draws it in batches. Draw
// sorts the canvases and walks each node tree with Visit, which carries the matrix, the opacity
// and the clip rectangle down; images and texts end in Quad, which projects the corners to pixels
// on the CPU and appends four vertices to the last batch. One shader serves the different fills,
// so a new batch is needed only where the clip rectangle or the render texture changes. Vertices
// and new glyphs are uploaded after the build, when both are complete.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
out vec4 vShape;
out vec4 vColor;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vShape = aShape;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vShape holds half width, half height, corner radius and fill kind, the same at all four corners.
// The kind arrives as an interpolated float, so it is tested against halves, and Fill's values
// must keep this order. For a box of half size 50 by 20 and radius 6, the edge point (50, 0) gives
// q = (6, -14) and a distance of 6 - 6 = 0, so half coverage.
const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uGlyphs;
uniform sampler2D uSprites;
uniform sampler2D uTarget;
in vec2 vUv;
in vec2 vLocal;
in vec4 vShape;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 color = vColor;
    if (vShape.w < 0.5) {
        // A rounded rectangle: coverage from the distance to its edge, a pixel's width of soft rim.
        vec2 q = abs(vLocal) - vShape.xy + vShape.z;
        float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
        float pixel = max(fwidth(vLocal.x), 1e-4);
        color.a *= clamp(0.5 - outside / pixel, 0.0, 1.0);
    } else if (vShape.w < 1.5) {
        color.a *= texture(uGlyphs, vUv).r;
    } else if (vShape.w < 2.5) {
        color *= texture(uSprites, vUv);
    } else {
        color *= texture(uTarget, vUv);
    }
    fragColor = color;
}
)";

// Also the most quads one draw call takes: 4096 quads use the indices 0 to 16383.
constexpr size_t kMaxQuads = 16384 / 4;  // 16-bit indices

// Screen pixels of a point in the space that `toPixels` maps.
Vector2 Project(const Matrix4x4& toPixels, float x, float y) {
    // Dividing by w gives a canvas seen through a perspective camera its foreshortening; a w of 0
    // counts as 1, so nothing is divided by zero.
    const Vector4 p = toPixels * Vector4{x, y, 0.0f, 1.0f};
    const float w = p.w != 0.0f ? p.w : 1.0f;
    return {p.x / w, p.y / w};
}

Matrix4x4 LocalMatrix(const Node& node) {
    return Matrix4x4::TRS(node.LocalPosition(), node.LocalRotation(), node.LocalScale());
}

// Climbs to the root, one matrix product per ancestor. It runs once per canvas; below that, Visit
// multiplies in each child's own matrix.
Matrix4x4 WorldMatrix(const Node& node) {
    return node.Parent() ? WorldMatrix(*node.Parent()) * LocalMatrix(node) : LocalMatrix(node);
}

// World to screen pixels through `camera`; without one, world units are pixels.
Matrix4x4 ScreenMatrix(const Camera* camera) {
    if (!camera) return Matrix4x4::Identity();
    const Rect pixels = camera->PixelRect();
    Matrix4x4 viewport;
    // Maps the -1 to 1 of normalized device coordinates to the camera's rectangle: with x 100 and
    // width 400, -1 lands on 100, 0 on 300 and 1 on 500.
    viewport.At(0, 0) = pixels.width * 0.5f;
    viewport.At(0, 3) = pixels.x + pixels.width * 0.5f;
    viewport.At(1, 1) = pixels.height * 0.5f;
    viewport.At(1, 3) = pixels.y + pixels.height * 0.5f;
    return viewport * camera->ProjectionMatrix() * camera->ViewMatrix();
}

// A node without a RectTransform gets a box of the fallback size centred on its origin: 100 by 40
// starts at (-50, -20).
Rect BoxOf(const Node& node, Vector2 fallbackSize) {
    if (const RectTransform* rect = node.GetComponent<RectTransform>()) return rect->GetRect();
    return {-fallbackSize.x * 0.5f, -fallbackSize.y * 0.5f, fallbackSize.x, fallbackSize.y};
}

// Rectangles that do not meet give a size of 0 and not a negative one, which glScissor would
// reject: 0 to 100 and 150 to 200 give a start of 150 and a width of 0.
Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// Points the vertex attributes at the vertex buffer from vertex `firstVertex` on.
void UiPass::PointAttributesAt(size_t firstVertex) {
    // OpenGL ES 3.0 has no base vertex for indexed draws, so the attributes are moved instead and
    // index 0 then means `firstVertex`. The vertex array and the vertex buffer must be bound when
    // this runs.
    const size_t base = firstVertex * sizeof(Vertex);
    const auto attribute = [base](GLuint index, GLint size, size_t offset) {
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(base + offset));
    };
    attribute(0, 2, offsetof(Vertex, x));
    attribute(1, 2, offsetof(Vertex, u));
    attribute(2, 2, offsetof(Vertex, localX));
    // Four floats are read from here as aShape, so half width, half height, radius and fill must
    // stay side by side in Vertex.
    attribute(3, 4, offsetof(Vertex, halfWidth));
    attribute(4, 4, offsetof(Vertex, color));
}

// Sets up what stays the same from frame to frame: the sampler units, the index buffer and the
// glyph texture. The vertex buffer gets its storage in Draw, once a frame's size is known.
UiPass::UiPass() : program("ui", kVertex, kFragment) {
    screenSize = program.Uniform("uScreen");
    program.Use();
    glUniform1i(program.Uniform("uGlyphs"), 0);
    glUniform1i(program.Uniform("uSprites"), 1);
    glUniform1i(program.Uniform("uTarget"), 2);
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    for (GLuint index = 0; index < 5; ++index)
        glEnableVertexAttribArray(index);
    PointAttributesAt(0);
    // The two triangles of a quad share its corners 0 and 2: quad 1 gives 4, 5, 6 and 4, 6, 7.
    std::vector<uint16_t> indices;
    indices.reserve(kMaxQuads * 6);
    for (size_t q = 0; q < kMaxQuads; ++q)
        for (const size_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(static_cast<uint16_t>(q * 4 + corner));
    // The vertex array records this binding, so the buffer is bound while the array is, and
    // binding the array in Draw brings it back.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);

    glGenTextures(1, &glyphTexture);
    glBindTexture(GL_TEXTURE_2D, glyphTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 glyphs.Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The whole atlas has just been uploaded, so the rows marked until now are taken and dropped.
    glyphs.TakeDirtyRows();
    vertices.reserve(kMaxQuads * 4);
}

UiPass::~UiPass() {
    glDeleteTextures(1, &glyphTexture);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteVertexArrays(1, &vao);
}

// Makes the last batch one with this clip rectangle and render texture (0 for none). An equal
// batch is carried on, and one still without quads is given the new values, so changes with
// nothing drawn between them cost no draw call.
void UiPass::Clip(Rect clip, GLuint texture) {
    if (!batches.empty() && batches.back().clip == clip && batches.back().texture == texture) return;
    if (!batches.empty() && batches.back().quads == 0) {
        batches.back().clip = clip;
        batches.back().texture = texture;
        return;
    }
    // Each quad has four vertices, so the count so far gives the index of the batch's first quad.
    batches.push_back({vertices.size() / 4, 0, clip, texture});
}

// Appends one box, given in the space that `toPixels` maps, to the last batch; Clip must have
// opened one before. Boxes that are fully transparent or have no area are dropped here, so callers
// need not check.
void UiPass::Quad(const Matrix4x4& toPixels, Rect box, float radius, Rect uv, Fill fill, Color color) {
    if (color.a <= 0.0f || box.width <= 0.0f || box.height <= 0.0f) return;
    const Vector2 centre = box.Center();
    const float hw = box.width * 0.5f, hh = box.height * 0.5f;
    // The radius is held to half the shorter side: a 40 by 10 box asked for 6 gets 5, which makes
    // its ends half circles.
    const float r = std::min(radius, std::min(hw, hh));
    const float xs[4] = {box.XMin(), box.XMax(), box.XMax(), box.XMin()};
    const float ys[4] = {box.YMin(), box.YMin(), box.YMax(), box.YMax()};
    const float us[4] = {uv.XMin(), uv.XMax(), uv.XMax(), uv.XMin()};
    // Corners run from the bottom left anticlockwise where y points up. Pictures are stored top
    // row first, so the box's bottom takes the larger v; callers with rows the other way pass a
    // negative height.
    const float vs[4] = {uv.YMax(), uv.YMax(), uv.YMin(), uv.YMin()};
    for (int c = 0; c < 4; ++c) {
        const Vector2 p = Project(toPixels, xs[c], ys[c]);
        // The local position stays in the box's own units, measured from its centre, so the shader
        // rounds the corners alike under any scale.
        vertices.push_back({p.x, p.y, us[c], vs[c], xs[c] - centre.x, ys[c] - centre.y, hw, hh, r,
                            static_cast<float>(fill), color});
    }
    ++batches.back().quads;
}

// Builds the quads of the frame, then uploads and draws them; returns the number of draw calls, 0
// when nothing is visible. Overlays come after the canvases and so lie over them, whatever the
// canvases' sorting orders.
int UiPass::Draw(const std::vector<const ImmediateGui*>& overlays, const RenderTargets& renderTargets) {
    // Kept for DrawRawImage, which looks up render textures while the tree is walked.
    targets = &renderTargets;
    const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    canvases.clear();
    for (const Canvas* canvas : Canvas::LiveCanvases())
        if (canvas->IsRootCanvas()) canvases.push_back(canvas);
    // By sorting order; at equal orders world-space canvases first, as they stand in the world behind the screen's.
    const auto before = [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        const bool aScreen = a->renderMode != RenderMode::WorldSpace, bScreen = b->renderMode != RenderMode::WorldSpace;
        return !aScreen && bScreen;
    };
    // Few canvases: an insertion sort keeps the order they became live in among equals and needs no buffer.
    for (size_t i = 1; i < canvases.size(); ++i)
        for (size_t j = i; j > 0 && before(canvases[j], canvases[j - 1]); --j)
            std::swap(canvases[j], canvases[j - 1]);
    // Should the glyph atlas start over during the pass, the texts laid out before it point at glyphs it no longer
    // holds: the pass is built once more, into the fresh atlas.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint32_t generation = glyphs.Generation();
        vertices.clear();
        batches.clear();
        clipStack.clear();
        clipStack.push_back(screen);
        // Opens the first batch, so Quad has one to count in.
        Clip(screen);
        for (const Canvas* canvas : canvases)
            DrawCanvas(*canvas);
        for (const ImmediateGui* overlay : overlays)
            DrawOverlay(*overlay);
        if (glyphs.Generation() == generation) break;
    }
    // Texts not drawn for a while (gone, or pooled away) give their layouts up.
    std::erase_if(layouts, [this](const auto& entry) { return frame - entry.second.drawnIn > kKeptFrames; });
    ++frame;
    if (vertices.empty()) return 0;

    // Must follow the build, as laying out texts is what puts new glyphs into the atlas.
    UploadGlyphs();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // Storage grows to twice what is needed: a frame of 1000 vertices sets aside 2000, and a later
    // one of 1500 fits without a new allocation.
    if (vertices.size() > vertexCapacity) {
        vertexCapacity = vertices.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity * sizeof(Vertex)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data());
    program.Use();
    // Positions are screen pixels with y up; the vertex shader turns 0 into -1 and the full width
    // or height into 1.
    glUniform2f(screenSize, screen.width, screen.height);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, glyphTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, sprites.Texture());
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque background stays opaque: a source alpha of 0.5
    // over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    int calls = 0;
    for (const Batch& batch : batches) {
        if (batch.texture) {
            // Only raw images sample unit 2; unit 0 is made active again, as the rest of the pass
            // binds its textures there.
            glActiveTexture(GL_TEXTURE2);
            glBindTexture(GL_TEXTURE_2D, batch.texture);
            glActiveTexture(GL_TEXTURE0);
        }
        // The 16-bit index buffer reaches kMaxQuads quads from the vertex buffer's start; draw longer runs in
        // pieces from offsets within that reach.
        for (size_t done = 0; done < batch.quads;) {
            // A batch of 10000 quads goes out as 4096, 4096 and 1808, in three calls.
            const size_t first = batch.firstQuad + done;
            const size_t count = std::min(batch.quads - done, kMaxQuads);
            glScissor(static_cast<GLint>(std::floor(batch.clip.x)), static_cast<GLint>(std::floor(batch.clip.y)),
                      static_cast<GLsizei>(std::ceil(batch.clip.width)),
                      static_cast<GLsizei>(std::ceil(batch.clip.height)));
            PointAttributesAt(first * 4);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
            done += count;
            ++calls;
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return calls;
}

// Sends only the rows changed since the last call, at full width. A texel is one byte, so rows 10
// to 30 start 10 * kSize bytes into the pixels and 20 rows are sent.
void UiPass::UploadGlyphs() {
    const GlyphAtlas::RowRange rows = glyphs.TakeDirtyRows();
    if (rows.begin >= rows.end) return;
    glBindTexture(GL_TEXTURE_2D, glyphTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.begin, GlyphAtlas::kSize, rows.end - rows.begin, GL_RED,
                    GL_UNSIGNED_BYTE, glyphs.Pixels().data() + static_cast<size_t>(rows.begin) * GlyphAtlas::kSize);
}

void UiPass::DrawCanvas(const Canvas& canvas) {
    const Node& node = canvas.GetNode();
    // The canvas node may sit below other nodes, so the walk starts from its full world matrix, at
    // full opacity.
    Visit(node, WorldMatrix(node), ScreenMatrix(canvas.EventCamera()), 1.0f);
}

// Draws a node and then its children, so that children lie over their parent and later siblings
// over earlier ones. The components are gone through first, because groups and scroll views change
// the opacity and clip that the drawing below uses, wherever they stand in the list.
void UiPass::Visit(const Node& node, const Matrix4x4& world, const Matrix4x4& toScreen, float alpha) {
    const Matrix4x4 toPixels = toScreen * world;
    const size_t clipDepth = clipStack.size();
    for (const auto& owned : node.Components()) {
        Component* component = owned.get();
        if (!component->Enabled()) continue;
        if (const auto* group = ComponentCast<CanvasGroup>(component)) {
            // `alpha` is this call's own copy: nested groups multiply, 0.5 in 0.5 giving 0.25, and
            // siblings of the node are not touched.
            alpha *= group->alpha;
        } else if (ComponentCast<RecyclingScrollView>(component)) {
            // The scissor is an upright rectangle, so the clip is spanned by two opposite corners
            // in pixels; min and abs keep its size positive when the view mirrors the box.
            const Rect box = BoxOf(node, {});
            const Vector2 a = Project(toPixels, box.XMin(), box.YMin());
            const Vector2 b = Project(toPixels, box.XMax(), box.YMax());
            const Rect own{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
            // Cut with the clip around it, so a nested scroll view cannot show anything outside
            // its outer one.
            clipStack.push_back(Intersect(clipStack.back(), own));
            Clip(clipStack.back());
        }
    }
    if (alpha > 0.0f) {
        DrawImage(node, toPixels, alpha);
        DrawRawImage(node, toPixels, alpha);
        DrawText(node, toPixels, alpha);
        for (size_t i = 0; i < node.ChildCount(); ++i) {
            const Node& child = *node.GetChild(i);
            // An inactive child is skipped with its whole subtree. A child at identity takes over
            // its parent's matrix, which saves a product.
            if (child.ActiveSelf()) Visit(child, child.AtIdentity() ? world : world * LocalMatrix(child), toScreen, alpha);
        }
    }
    // The clip pushed above covers this node and its children only; what is drawn next gets the
    // outer one back.
    if (clipStack.size() > clipDepth) {
        clipStack.resize(clipDepth);
        Clip(clipStack.back());
    }
}

// Draws the sprite when the atlas has its picture, and otherwise a rounded box in the image's
// colour.
void UiPass::DrawImage(const Node& node, const Matrix4x4& toPixels, float alpha) {
    const Image* image = node.GetComponent<Image>();
    if (!image || !image->Enabled()) return;
    Color color = image->GetColor();
    color.a *= alpha;
    Rect box = BoxOf(node, image->Size());
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    // A null result covers both an image with no sprite and a sprite whose picture could not be
    // had.
    const Rect* picture = image->GetSprite() ? sprites.Find(image->GetSprite()->name) : nullptr;
    if (picture) uv = *picture;
    // A partly filled image shows its left part, or its bottom part (the picture's lower rows).
    if (image->fillMethod == FillMethod::Horizontal) {
        box.width *= image->FillAmount();
        uv.width *= image->FillAmount();
    } else {
        box.height *= image->FillAmount();
        // v runs down, so the lower rows start further along: at a fill of 0.25, a picture at v
        // 0.5 of height 0.2 is cut to v 0.65 and height 0.05.
        uv.y += uv.height * (1.0f - image->FillAmount());
        uv.height *= image->FillAmount();
    }
    if (picture)
        Quad(toPixels, box, 0.0f, uv, Fill::Sprite, color);
    else
        Quad(toPixels, box, image->cornerRadius, uv, Fill::Rounded, color);
}

void UiPass::DrawRawImage(const Node& node, const Matrix4x4& toPixels, float alpha) {
    const RawImage* image = node.GetComponent<RawImage>();
    if (!image || !image->Enabled()) return;
    // 0 means that no camera has drawn into the texture, or that none is set; the image is then
    // left out.
    const GLuint texture = targets->ColourOf(image->texture.Get());
    if (!texture) return;
    Color color = image->color;
    color.a *= alpha;
    // The texture's rows run from the bottom up, as a camera drew them.
    Clip(clipStack.back(), texture);
    // The negative height turns v round, so the box's bottom takes v 0 and its top v 1.
    Quad(toPixels, BoxOf(node, {}), 0.0f, {0.0f, 1.0f, 1.0f, -1.0f}, Fill::Target, color);
    // Back to a batch without a render texture, for whatever is drawn next.
    Clip(clipStack.back());
}

// Lays the text out in the node's own units and lets Quad project each glyph, so a text follows
// its node's scale and the camera's perspective.
void UiPass::DrawText(const Node& node, const Matrix4x4& toPixels, float alpha) {
    const Text* text = node.GetComponent<Text>();
    if (!text || !text->Enabled() || text->GetText().empty()) return;
    Color color = text->GetColor();
    color.a *= alpha;
    // Without a RectTransform, the text gets a box as wide as it renders and one line high.
    const Rect box =
        BoxOf(node, {text->RenderedWidth(), static_cast<float>(text->FontSize()) * glyphs.GetFont().LineHeight()});
    // A text at or behind the camera's plane is not seen (and would measure no sensible size).
    if ((toPixels * Vector4{box.Center().x, box.Center().y, 0.0f, 1.0f}).w <= 1e-3f) return;
    // The size on screen is measured by projecting one unit along x: if (0, 0) lands on (100, 50)
    // and (1, 0) on (102, 50), there are 2 pixels to a unit.
    const Vector2 origin = Project(toPixels, 0.0f, 0.0f);
    const Vector2 unit = Project(toPixels, 1.0f, 0.0f);
    const float pixelsPerUnit = std::hypot(unit.x - origin.x, unit.y - origin.y);
    // Written as a negation so that NaN is turned away along with 0.
    if (!(pixelsPerUnit > 0.0f)) return;
    // Each quad takes its colour from the layout, which already has the faded `color`. The uv
    // height is negative, so a glyph's `min` corner meets `uvMin`.
    for (const TextQuad& glyph : LayOut(*text, text->SizeToFit(box.width), color, box, pixelsPerUnit))
        Quad(toPixels, {glyph.min.x, glyph.min.y, glyph.max.x - glyph.min.x, glyph.max.y - glyph.min.y}, 0.0f,
             {glyph.uvMin.x, glyph.uvMax.y, glyph.uvMax.x - glyph.uvMin.x, glyph.uvMin.y - glyph.uvMax.y},
             Fill::Glyph, glyph.color);
}

// Returns the glyph quads of a text, laid out again only when something they depend on has
// changed. The result belongs to the cache and is good until the entry is laid out again or
// dropped at the end of the pass.
const std::vector<TextQuad>& UiPass::LayOut(const Text& text, float fontSize, Color color, Rect box,
                                            float pixelsPerUnit) {
    // Entries are keyed by address, yet one left by a text that is gone does no harm: its values
    // are compared below before use. A fresh entry holds an empty string, which DrawText does not
    // pass on, so it cannot match.
    LaidOut& laid = layouts[&text];
    // Marked on cache hits too, or Draw would drop the layouts of texts that stay on screen
    // unchanged.
    laid.drawnIn = frame;
    // The atlas's generation is read before the layout: should the layout start the atlas over, it is done again.
    const uint32_t generation = glyphs.Generation();
    // Every input of LayoutText is compared here; a new one must be added both to this test and to
    // the assignments below.
    if (laid.generation == generation && laid.text == text.GetText() && laid.fontSize == fontSize &&
        laid.color == color && laid.box == box && laid.alignment == text.alignment && laid.wrap == text.wrap &&
        laid.pixelsPerUnit == pixelsPerUnit)
        return laid.quads;
    laid.text = text.GetText();
    laid.fontSize = fontSize;
    laid.color = color;
    laid.box = box;
    laid.alignment = text.alignment;
    laid.wrap = text.wrap;
    laid.pixelsPerUnit = pixelsPerUnit;
    // The value from before the layout is stored, so quads made while the atlas started over fail
    // the test in Draw's second build.
    laid.generation = generation;
    laid.quads.clear();
    LayoutText(text.GetText(), fontSize, color, box, text.alignment, text.wrap, pixelsPerUnit, glyphs, laid.quads);
    return laid.quads;
}

void UiPass::DrawOverlay(const ImmediateGui& overlay) {
    // GUI coordinates run from the top-left corner, y down.
    const float height = static_cast<float>(Screen::Height());
    // Turns y round within the screen: at a height of 600, GUI y 10 becomes 590.
    Matrix4x4 flip;
    flip.At(1, 1) = -1.0f;
    flip.At(1, 3) = height;
    for (const ImmediateGui::DrawnItem& item : overlay.Drawn()) {
        const Rect box = item.rect;
        if (item.kind == ImmediateGui::ItemKind::Button)
            Quad(flip, box, 6.0f, {0.0f, 0.0f, 1.0f, 1.0f}, Fill::Rounded, {0.15f, 0.15f, 0.2f, 0.85f});
        textQuads.clear();
        // The flip turns the text upright: lay it out in a box whose y runs up from the flipped bottom.
        const Rect up{box.x, height - box.YMax(), box.width, box.height};
        LayoutText(item.text, static_cast<float>(item.fontSize > 0 ? item.fontSize : 14), Color::White(), up,
                   item.kind == ImmediateGui::ItemKind::Button ? TextAlignment::MiddleCenter : TextAlignment::MiddleLeft,
                   false, 1.0f, glyphs, textQuads);
        for (const TextQuad& glyph : textQuads)
            Quad(Matrix4x4::Identity(), {glyph.min.x, glyph.min.y, glyph.max.x - glyph.min.x, glyph.max.y - glyph.min.y},
                 0.0f, {glyph.uvMin.x, glyph.uvMax.y, glyph.uvMax.x - glyph.uvMin.x, glyph.uvMin.y - glyph.uvMax.y},
                 Fill::Glyph, glyph.color);
    }
}

}  // namespace engine
