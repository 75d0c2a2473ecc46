// Drawing small scenes offscreen and reading the pixels back where the camera projects each object.
#include "engine/gfx/Renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "engine/gfx/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/PixelProbe.h"

namespace engine {
namespace {

// Screen, context and pixel loops share this one size, so at full resolution a screen coordinate
// is also a framebuffer pixel.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

// A unit box: a renderer without authored pieces draws nothing.
void GiveBoxLook(MeshRenderer& renderer) {
    // One default MeshPart is enough to be drawn. Box() sets no parts itself, so a test that skips
    // this call sees sky where its box stands.
    renderer.SetParts({MeshPart{}});
}

// Gives each test an offscreen framebuffer, a renderer and a scene with one main camera at z = -10
// looking at the origin. A test places nodes, calls Draw() to render and read back, then samples
// the picture at a projected point with PixelOf() or at a canvas position.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here leaves gpu, renderer and camera null. The test body is then not run, but
        // TearDown still is, so it must not touch them.
        if (!OffscreenContext::Available()) GTEST_SKIP() << "no EGL device on this machine: nothing can be drawn";
        Screen::SetSize(kWidth, kHeight);
        // The context comes before the renderer, and the members are declared in the same order,
        // so the renderer is also destroyed while its context still exists.
        gpu = std::make_unique<OffscreenContext>(kWidth, kHeight);
        renderer = std::make_unique<Renderer>();
        Node& eye = scene.CreateNode("Camera");
        eye.SetPosition({0.0f, 0.0f, -10.0f});
        camera = &eye.AddComponent<Camera>();
        camera->isMain = true;
    }
    // The screen size is static and outlives the fixture; without this, later tests in the process
    // would run at 160 by 120.
    void TearDown() override { Screen::SetSize(750, 1334); }

    // Makes a node with a single material of the given colour but no parts. The local renderer
    // hides the fixture's member of the same name.
    MeshRenderer& Box(const char* name, Vector3 position, Color color) {
        Node& node = scene.CreateNode(name);
        node.SetPosition(position);
        MeshRenderer& renderer = node.AddComponent<MeshRenderer>();
        const MaterialRef material = std::make_shared<const Material>(Material{name, color, {}});
        renderer.SetSharedMaterials({&material, 1});
        return renderer;
    }
    // Renders the scene as it stands, without ticking it: a test whose canvas layout matters has
    // to call scene.Tick first.
    RgbaImage Draw() {
        renderer->Render(scene);
        return gpu->ReadPixels();
    }
    // The depth in screen.z is dropped, so the caller must pick a point that lies in front of the
    // camera.
    Color PixelOf(const RgbaImage& image, Vector3 world) const {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return testsupport::PixelAt(image, {screen.x, screen.y});
    }

    Scene scene;
    // Not owned: it points at the component added to the scene's "Camera" node.
    Camera* camera = nullptr;
    std::unique_ptr<OffscreenContext> gpu;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(RendererTest, AnObjectShowsItsColourWhereTheCameraProjectsIt_AndNothingWhenHiddenOrCulled) {
    const Color red{0.9f, 0.2f, 0.15f, 1.0f};
    MeshRenderer& box = Box("Red", {0.0f, 0.0f, 0.0f}, red);
    GiveBoxLook(box);
    EXPECT_TRUE(testsupport::ShowsColour(PixelOf(Draw(), {}), red));

    box.GetNode().SetActive(false);
    EXPECT_TRUE(testsupport::ShowsColour(PixelOf(Draw(), {}), Renderer::kSky, 0.99f));

    // The box is made active again so that only the culling mask can be what hides it in the last
    // draw.
    box.GetNode().SetActive(true);
    box.GetNode().SetLayer(5);
    camera->cullingMask = Layers::Everything & ~Layers::MaskOf(5);
    EXPECT_TRUE(testsupport::ShowsColour(PixelOf(Draw(), {}), Renderer::kSky, 0.99f));
}

// A lowered resolution is drawn whole and stretched over the whole framebuffer, the object where it was.
TEST_F(RendererTest, ALoweredResolutionIsDrawnWholeAndStretchedOverTheFramebuffer) {
    const Color red{0.9f, 0.2f, 0.15f, 1.0f};
    GiveBoxLook(Box("Red", {0.0f, 0.0f, 0.0f}, red));
    // Returns the fraction of the 19200 pixels that show red, and on the way fails the test if a
    // pixel is nearly black. Red's own channels add up to 1.25, far above the 0.05 limit.
    const auto redShare = [&](const RgbaImage& image) {
        int count = 0, black = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Color pixel =
                    testsupport::PixelAt(image, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                count += testsupport::ShowsColour(pixel, red) ? 1 : 0;
                black += pixel.r + pixel.g + pixel.b < 0.05f ? 1 : 0;
            }
        EXPECT_EQ(black, 0) << "a part of the framebuffer was not drawn";
        return static_cast<float>(count) / (kWidth * kHeight);
    };
    const float full = redShare(Draw());
    // 80 by 60 holds a quarter of the framebuffer's pixels.
    Screen::SetResolution(kWidth / 2, kHeight / 2, true);
    gpu->BeginFrame();
    const RgbaImage lowered = Draw();
    // The full resolution has to be back before PixelOf projects the origin, since it indexes a
    // picture that is still 160 by 120.
    Screen::SetResolution(kWidth, kHeight, true);
    EXPECT_EQ(lowered.width, kWidth);
    // The tolerance is relative, because coarser pixels shift the box's outline: a full share of
    // 0.10 accepts 0.085 to 0.115.
    EXPECT_NEAR(redShare(lowered), full, full * 0.15f);
    EXPECT_TRUE(testsupport::ShowsColour(PixelOf(lowered, {}), red));
}

TEST_F(RendererTest, ATransparentObjectBlendsWithWhatLiesBehindIt) {
    const Color red{0.9f, 0.1f, 0.1f, 1.0f};
    const Color glass{0.1f, 0.1f, 0.9f, 0.5f};
    GiveBoxLook(Box("Behind", {0.0f, 0.0f, 2.0f}, red));
    GiveBoxLook(Box("Glass", {0.0f, 0.0f, 0.0f}, glass));
    // An even blend of the two material colours gives 0.5 * 0.1 + 0.5 * 0.9 = 0.5 in both red and
    // blue, well above the 0.2 asked for. The two negative checks rule out glass that is missing
    // or drawn opaque.
    const Color pixel = PixelOf(Draw(), {});
    EXPECT_GT(pixel.r, 0.2f);
    EXPECT_GT(pixel.b, 0.2f);
    EXPECT_FALSE(testsupport::ShowsColour(pixel, red));
    EXPECT_FALSE(testsupport::ShowsColour(pixel, {glass.r, glass.g, glass.b, 1.0f}));
}

TEST_F(RendererTest, TheSameSceneDrawsTheSameBytes) {
    GiveBoxLook(Box("A", {-1.0f, 0.0f, 0.0f}, {0.2f, 0.8f, 0.3f, 1.0f}));
    GiveBoxLook(Box("B", {1.5f, 0.5f, 1.0f}, {0.8f, 0.5f, 0.1f, 1.0f}));
    const RgbaImage first = Draw();
    // The second draw comes from the same renderer, so state kept from the first frame must not
    // alter the picture.
    EXPECT_EQ(first.pixels, Draw().pixels);
}

TEST_F(RendererTest, AScreenImageIsARoundedRectangleInItsColour) {
    Node& canvasNode = scene.CreateNode("Canvas");
    canvasNode.AddComponent<Canvas>();
    Node& panel = scene.CreateNode("Panel", &canvasNode);
    RectTransform& rect = panel.AddComponent<RectTransform>();
    rect.SetSizeDelta({80.0f, 60.0f});
    Image& image = panel.AddComponent<Image>();
    image.SetColor({0.2f, 0.3f, 0.9f, 1.0f});
    image.cornerRadius = 20.0f;
    // The tick comes before the panel's position is read and before the draw.
    scene.Tick(0.0f);
    const RgbaImage picture = Draw();
    // Without a camera, canvas units are screen pixels.
    const Vector2 centre{panel.Position().x, panel.Position().y};
    EXPECT_TRUE(testsupport::ShowsColour(testsupport::PixelAt(picture, centre), {0.2f, 0.3f, 0.9f, 1.0f}, 0.99f));
    // The corner of the rectangle lies outside its rounding.
    const Vector2 corner{centre.x - 39.0f, centre.y - 29.0f};
    // The point is one pixel inside the 80 by 60 rectangle on both axes. The corner's circle is
    // centred 20 and 10 from the middle, so the point is 19 away on each axis, about 26.9 in all,
    // beyond the radius of 20.
    EXPECT_TRUE(testsupport::ShowsColour(testsupport::PixelAt(picture, corner), Renderer::kSky, 0.99f));
}

// The UI pass keeps each text's layout from frame to frame: whatever changes in a text must still show at once.
TEST_F(RendererTest, AChangedTextDrawsAsAFreshRendererDrawsIt) {
    Node& canvasNode = scene.CreateNode("Canvas");
    canvasNode.AddComponent<Canvas>();
    Node& label = scene.CreateNode("Label", &canvasNode);
    RectTransform& rect = label.AddComponent<RectTransform>();
    rect.SetSizeDelta({140.0f, 40.0f});
    Text& text = label.AddComponent<Text>();
    text.SetText("12");
    text.SetFontSize(24);
    scene.Tick(0.0f);
    RgbaImage before = Draw();
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"words", [&] { text.SetText("3456"); }},
        {"colour", [&] { text.SetColor({1.0f, 0.2f, 0.2f, 1.0f}); }},
        {"size", [&] { text.SetFontSize(16); }},
        {"alignment", [&] { text.alignment = TextAlignment::MiddleLeft; }},
        {"box", [&] { rect.SetSizeDelta({60.0f, 40.0f}); }},
    };
    // The changes pile up: by the time the size changes, the words and colour are already the new
    // ones.
    for (const auto& [what, change] : changes) {
        change();
        scene.Tick(0.0f);
        const RgbaImage after = Draw();
        EXPECT_NE(after.pixels, before.pixels) << "a change of the " << what << " shows nothing";
        // A new renderer has no layouts from earlier frames. It draws into the same framebuffer,
        // so the picture in after must be read before this.
        Renderer fresh;
        fresh.Render(scene);
        EXPECT_EQ(after.pixels, gpu->ReadPixels().pixels) << "after a change of the " << what;
        // Moves the baseline on, so each change is compared with the picture just before it.
        before = after;
    }
}

TEST_F(RendererTest, ACameraWithARenderTextureDrawsIntoIt_AndARawImageShowsItWhereItLies) {
    const Color red{0.9f, 0.2f, 0.15f, 1.0f};
    // The box stands where only the texture's camera looks: the screen's camera sees sky there.
    MeshRenderer& box = Box("Red", {0.0f, 50.0f, 0.0f}, red);
    GiveBoxLook(box);
    // As large as the slot below, 40 by 30, so the texture is shown at its own size.
    RenderTexture texture(40, 30, 24, RenderTextureFormat::ARGB32);
    Node& eye = scene.CreateNode("TextureCamera");
    eye.SetPosition({0.0f, 50.0f, -3.0f});
    Camera& textureCamera = eye.AddComponent<Camera>();
    textureCamera.targetTexture = &texture;
    textureCamera.clearFlags = CameraClear::SolidColor;
    // Zero alpha is what lets the sky show through around the box.
    textureCamera.backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
    camera->cullingMask = Layers::Everything;

    Node& canvasNode = scene.CreateNode("Canvas");
    canvasNode.AddComponent<Canvas>();
    Node& slot = scene.CreateNode("Slot", &canvasNode);
    slot.AddComponent<RectTransform>().SetSizeDelta({40.0f, 30.0f});
    RawImage& image = slot.AddComponent<RawImage>();
    image.texture = &texture;
    scene.Tick(0.0f);

    const RgbaImage picture = Draw();
    // Without a camera, canvas units are screen pixels: the slot's centre shows the box, the cleared corners of the
    // texture let the sky through, and the box's own place on the screen shows sky.
    const Vector2 centre{slot.Position().x, slot.Position().y};
    EXPECT_TRUE(testsupport::ShowsColour(testsupport::PixelAt(picture, centre), red));
    // The sample lies 2 units inside the slot's half size of 20 by 15, so it tests the texture's
    // cleared corner and not the screen beside it.
    EXPECT_TRUE(testsupport::ShowsColour(testsupport::PixelAt(picture, {centre.x - 18.0f, centre.y + 13.0f}),
                                         Renderer::kSky, 0.99f));
    EXPECT_EQ(renderer->LastFrame().targets, 1);

    // A texture that is gone is neither drawn into nor shown.
    image.texture.Reset();
    textureCamera.targetTexture.Reset();
    // With its target reset the camera would have no texture to draw into, like the fixture's
    // screen camera, so it is switched off.
    textureCamera.SetEnabled(false);
    EXPECT_TRUE(testsupport::ShowsColour(testsupport::PixelAt(Draw(), centre), Renderer::kSky, 0.99f));
    EXPECT_EQ(renderer->LastFrame().targets, 0);
}

}  // namespace
}  // namespace engine
