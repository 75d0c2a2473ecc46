// Canvas sizing by the screen-size scaler, placement in front of a camera, and group alpha.
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Runs canvases in small scenes and compares the results with arithmetic done in the tests. A
// scaler turns the screen size into a factor of pixels per canvas unit; on a tick, a screen-space
// canvas uses that factor with its camera's view and plane distance to set its position, rotation,
// scale and size. The placement tests therefore change an input first, tick the scene, and only
// then read the node. The last two tests tick nothing and check values available at once: the
// alpha of nested groups and an image's size on a stretched rectangle.
class CanvasTest : public ::testing::Test {
protected:
    // The screen size is static state shared by all tests, so a size set in one would otherwise
    // carry over into the next.
    void TearDown() override { Screen::SetSize(750, 1334); }
};

TEST_F(CanvasTest, ExpandMatchKeepsTheWholeReferenceOnScreen) {
    struct Case {
        int width, height;
        float factor;
    };
    // A default scaler has a 750 x 1334 reference and takes the smaller of the two ratios. For
    // 1125 x 2436 these are 1.5 and about 1.83, so 1.5 wins; with 1.83 the reference would need
    // some 1370 pixels of width and be cut off at the sides.
    const Case cases[] = {
        {750, 1334, 1.0f},             // the reference itself
        {1500, 2668, 2.0f},            // twice the reference
        {1080, 1920, 1920.0f / 1334},  // taller than wide: height ratio is the smaller
        {1125, 2436, 1.5f},            // a tall phone: the width limits
        {1334, 750, 750.0f / 1334},    // landscape
    };
    CanvasScaler scaler;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const float factor = scaler.ScaleFactor(static_cast<float>(c.width), static_cast<float>(c.height));
        EXPECT_NEAR(factor, std::min(c.width / 750.0f, c.height / 1334.0f), 1e-6);
        EXPECT_NEAR(factor, c.factor, 1e-5);
    }
    // In this mode the configured factor is returned whatever the screen size; 100 x 100 would
    // otherwise give about 0.075.
    scaler.uiScaleMode = ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 3.0f;
    EXPECT_EQ(scaler.ScaleFactor(100, 100), 3.0f);
}

TEST_F(CanvasTest, ScreenSpaceCanvasFillsTheViewAtItsPlaneDistance) {
    Scene scene;
    Screen::SetSize(1125, 2436);
    Node& eye = scene.CreateNode("UICamera");
    eye.SetPosition({0, 0, -500});
    Camera& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 60.0f;
    Node& root = scene.CreateNode("UI");
    root.SetLocalScale({2, 2, 2});  // the canvas keeps its size on screen whatever its parent's scale
    Node& node = scene.CreateNode("Normal", &root);
    node.AddComponent<CanvasScaler>();
    Canvas& canvas = node.AddComponent<Canvas>();
    canvas.worldCamera = &camera;
    canvas.planeDistance = 300.0f;
    // The size and position checked below are read after a frame, once the camera, scaler and
    // plane distance are all set.
    scene.Tick(0.016f);

    // 1.5 screen pixels per unit: the canvas is 750 units wide and 1624 high.
    EXPECT_EQ(node.GetComponent<RectTransform>()->Size(), (Vector2{750.0f, 1624.0f}));
    // The plane lies 300 in front of a camera at z = -500, hence -200. The parent's scale of 2
    // must not shift it.
    EXPECT_NEAR(node.Position().z, -200.0f, 1e-3);
    // The canvas's top edge lies on the top of the screen.
    const Vector3 top = camera.WorldToScreenPoint(node.TransformPoint({0, 812, 0}));
    // Half the height of 1624 units is 812, so the local point (0, 812) projects to the top row,
    // 2436, and to the middle column, 1125 / 2 = 562.5.
    EXPECT_NEAR(top.y, 2436.0f, 0.05f);
    EXPECT_NEAR(top.x, 562.5f, 0.05f);

    // Back on the reference size the factor is 1, so a stale 1624 would show that the canvas
    // missed the resize.
    Screen::SetSize(750, 1334);
    scene.Tick(0.016f);
    EXPECT_EQ(node.GetComponent<RectTransform>()->Size(), (Vector2{750.0f, 1334.0f}));
}

// The canvas is placed again only when something it is placed from changed; every such change must show.
TEST_F(CanvasTest, APlacedCanvasFollowsEveryChangeItIsPlacedFrom) {
    Scene scene;
    Node& rig = scene.CreateNode("Rig");
    Node& eye = scene.CreateNode("UICamera", &rig);
    Camera& camera = eye.AddComponent<Camera>();
    Node& otherEye = scene.CreateNode("OtherCamera");
    Camera& other = otherEye.AddComponent<Camera>();
    other.orthographic = true;
    Node& root = scene.CreateNode("UI");
    Node& node = scene.CreateNode("Normal", &root);
    node.AddComponent<CanvasScaler>();
    Canvas& canvas = node.AddComponent<Canvas>();
    canvas.worldCamera = &camera;
    canvas.planeDistance = 300.0f;

    // Ticks one frame and then works out the expected placement from the current state of camera,
    // canvas and screen. A step below therefore only makes its change and names it, with no
    // expected numbers of its own.
    const auto expectPlaced = [&](const char* change) {
        SCOPED_TRACE(change);
        scene.Tick(0.016f);
        // Looked up on each call, so that the checks follow the canvas when it is given another
        // camera.
        const Camera& facing = *canvas.worldCamera;
        const Node& at = facing.GetNode();
        const float factor = canvas.ScaleFactor();
        const float height = static_cast<float>(Screen::Height());
        // Height of the camera's view at the plane, in world units. With a 40 degree field of view
        // at distance 120 it is 240 * tan(20°), about 87.4; an orthographic view has the same
        // height at every distance.
        const float view = facing.orthographic
                               ? facing.orthographicSize * 2.0f
                               : 2.0f * canvas.planeDistance * std::tan(facing.fieldOfView * Mathf::Deg2Rad * 0.5f);
        const Vector3 position = at.Position() + at.Forward() * canvas.planeDistance;
        EXPECT_NEAR(Vector3::Distance(node.Position(), position), 0.0f, 1e-3f);
        // A quaternion and its negation are the same rotation, so the absolute value of the dot
        // product is compared with 1.
        EXPECT_NEAR(std::fabs(Quaternion::Dot(node.Rotation(), at.Rotation())), 1.0f, 1e-5f);
        // World scale of one canvas unit: view / height is the size of a pixel, and the factor is
        // pixels per unit. A view 87.4 high on 2436 pixels at factor 1.5 gives about 0.054. Being
        // the world scale, it must stay the same when the parent is scaled by 2.
        EXPECT_NEAR(node.LossyScale().x, view / height * factor, 1e-5f);
        EXPECT_EQ(node.GetComponent<RectTransform>()->SizeDelta(),
                  (Vector2{static_cast<float>(Screen::Width()) / factor, height / factor}));
    };
    expectPlaced("first frame");
    eye.SetLocalPosition({1, 2, -400});
    expectPlaced("the camera moved");
    rig.SetLocalEulerAngles({0, 30, 0});
    expectPlaced("the camera's parent turned");
    camera.fieldOfView = 40.0f;
    expectPlaced("the field of view");
    canvas.planeDistance = 120.0f;
    expectPlaced("the plane distance");
    Screen::SetSize(1125, 2436);
    expectPlaced("the screen");
    root.SetLocalScale({2, 2, 2});
    expectPlaced("the canvas's parent grew");
    node.SetPosition({5, 5, 5});
    expectPlaced("a stray move of the canvas is undone");
    // Halving the reference doubles the factor: on 1125 x 2436 it goes from 1.5 to 3, and the
    // canvas shrinks to 375 x 812 units.
    node.GetComponent<CanvasScaler>()->referenceResolution = {375, 667};
    expectPlaced("the scaler's reference");
    canvas.worldCamera = &other;
    expectPlaced("another camera");
    // Both cameras move in one frame, so a canvas still tied to the old one would end up near the
    // origin instead of at y = 9.
    eye.SetLocalPosition({0, 0, 0});
    otherEye.SetLocalPosition({0, 9, 0});
    expectPlaced("only the camera now faced counts");
    other.orthographicSize = 7.0f;
    expectPlaced("the orthographic size");
    node.SetParent(&otherEye);
    expectPlaced("a new parent");

    // Under another canvas it is no root and stays where it is put, until that canvas goes.
    Canvas& outer = otherEye.AddComponent<Canvas>();
    outer.renderMode = RenderMode::WorldSpace;
    scene.Tick(0.016f);
    // The same stray move was undone earlier, when the canvas was a root; now it has to survive a
    // tick.
    node.SetPosition({5, 5, 5});
    scene.Tick(0.016f);
    EXPECT_EQ(node.Position(), (Vector3{5, 5, 5}));
    scene.Destroy(outer);  // at the end of the next frame
    // This tick carries out the destruction. The canvas is a root again afterwards, and the tick
    // inside the next check places it.
    scene.Tick(0.016f);
    expectPlaced("the canvas above it was destroyed");
}

TEST_F(CanvasTest, GroupAlphaMultipliesDownTheTree) {
    Scene scene;
    Node& root = scene.CreateNode("window");
    root.AddComponent<CanvasGroup>().alpha = 0.5f;
    Node& panel = scene.CreateNode("panel", &root);
    CanvasGroup& inner = panel.AddComponent<CanvasGroup>();
    inner.alpha = 0.4f;
    Node& icon = scene.CreateNode("icon", &panel);
    Image& image = icon.AddComponent<Image>();
    image.SetColor({1, 1, 1, 0.5f});
    // The icon has no group of its own, so its alpha is the product of those above it, 0.5 * 0.4 =
    // 0.2. The drawn colour multiplies in the image's own 0.5, which gives 0.1.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(icon), 0.2f);
    EXPECT_FLOAT_EQ(image.DrawnColor().a, 0.1f);
    // A disabled group drops out of the product instead of counting as zero, leaving the outer
    // 0.5.
    inner.SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(icon), 0.5f);
}

TEST_F(CanvasTest, ImageSizeIsItsRectangleOnARectNode) {
    Scene scene;
    Node& parent = scene.CreateNode("parent");
    parent.AddComponent<RectTransform>().SetSizeDelta({300, 100});
    Node& node = scene.CreateNode("bar", &parent);
    RectTransform& rect = node.AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 0});  // stretched across: the width comes from the parent
    Image& image = node.AddComponent<Image>();
    image.SetSize({280, 20});
    // A size delta is what is added to the span between the anchors. Across, that span is the
    // parent's 300, so a width of 280 is stored as -20; the vertical anchors coincide, so the
    // height of 20 is stored as it is.
    EXPECT_EQ(rect.SizeDelta(), (Vector2{-20, 20}));
    EXPECT_EQ(image.Size(), (Vector2{280, 20}));
}

}  // namespace
}  // namespace engine
