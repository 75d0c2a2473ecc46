// Rectangles from anchors, pivot, anchored position and size delta, and screen points mapped into them.
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Builds small trees of rectangles and checks where each one lands. A rectangle's size is the
// parent's span between the anchors plus the size delta, and its pivot lies at the anchored
// position measured from the anchors. Changes to a parent reach stretched descendants at once,
// without a tick, except for a destroyed component, which needs a frame to go. The last test goes
// the other way, from a screen pixel through a camera into a rectangle's local units.
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect inParent;  // within a 400 x 200 parent whose pivot is its centre
};

TEST(RectTransform, PlacesItsRectangleInTheParentsFromAnchorsAndPivot) {
    // The parent spans -200..200 by -100..100. In the second row the anchor is its top-left corner
    // (-200, 100); adding (10, -20) puts the pivot at (-190, 80), and as the pivot is the
    // rectangle's top, its lower edge is 80 - 50 = 30. In the third row the size is 400 - 40 by
    // 200 - 40.
    const RectCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {-190, 30, 100, 50}},
        {"stretched, inset by 20 each side", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {-180, -80, 360, 160}},
        {"stretched across, pivot bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {-200, -95, 400, 30}},
        {"right edge, pivot right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {80, 40}, {110, -20, 80, 40}},
    };
    Scene scene;
    Node& parentNode = scene.CreateNode("parent");
    parentNode.AddComponent<RectTransform>().SetSizeDelta({400, 200});
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node& node = scene.CreateNode(c.name, &parentNode);
        RectTransform& rect = node.AddComponent<RectTransform>();
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.anchoredPosition);
        rect.SetSizeDelta(c.sizeDelta);
        EXPECT_EQ(rect.RectInParent(), c.inParent);
        // The node sits at its pivot.
        const Vector3 local = node.LocalPosition();
        // For the right-edge case this is 110 + 80 * 1 = 190, which is also the parent's edge at
        // 200 moved by the anchored -10.
        EXPECT_FLOAT_EQ(local.x, c.inParent.x + c.inParent.width * c.pivot.x);
        EXPECT_FLOAT_EQ(local.y, c.inParent.y + c.inParent.height * c.pivot.y);
    }
}

TEST(RectTransform, ChildrenFollowWhenTheParentResizes) {
    Scene scene;
    Node& parentNode = scene.CreateNode("parent");
    RectTransform& parent = parentNode.AddComponent<RectTransform>();
    parent.SetSizeDelta({400, 200});
    Node& middle = scene.CreateNode("middle", &parentNode);
    RectTransform& stretched = middle.AddComponent<RectTransform>();
    stretched.SetAnchorMin({0, 0});
    stretched.SetAnchorMax({1, 1});
    // With anchors at opposite corners, a zero delta makes this rectangle exactly as large as its
    // parent.
    stretched.SetSizeDelta({0, 0});
    Node& corner = scene.CreateNode("corner", &middle);
    RectTransform& cornerRect = corner.AddComponent<RectTransform>();
    cornerRect.SetAnchorMin({1, 1});
    cornerRect.SetAnchorMax({1, 1});
    cornerRect.SetSizeDelta({10, 10});
    // Local positions count from the parent's pivot at its centre, so the right edge of a 400-wide
    // rectangle is at 200.
    EXPECT_FLOAT_EQ(corner.LocalPosition().x, 200.0f);

    Node& fillNode = scene.CreateNode("fill", &middle);
    RectTransform& fill = fillNode.AddComponent<RectTransform>();
    fill.SetAnchorMin({0, 0});
    fill.SetAnchorMax({1, 1});
    fill.SetSizeDelta({-10, -10});

    // The change has to pass through two levels: the middle becomes 600 x 300, then the fill
    // inside it 590 x 290 and the corner moves to (300, 150).
    parent.SetSizeDelta({600, 300});
    EXPECT_EQ(stretched.Size(), (Vector2{600, 300}));
    EXPECT_EQ(fill.Size(), (Vector2{590, 290}));
    EXPECT_FLOAT_EQ(corner.LocalPosition().x, 300.0f);
    EXPECT_FLOAT_EQ(corner.LocalPosition().y, 150.0f);

    // Moved under a smaller rectangle, the stretched subtree measures itself against it.
    Node& otherNode = scene.CreateNode("other");
    otherNode.AddComponent<RectTransform>().SetSizeDelta({100, 50});
    // Read without a tick in between: the middle takes on 100 x 50, and the fill, 10 less each
    // way, 90 x 40.
    middle.SetParent(&otherNode);
    EXPECT_EQ(fill.Size(), (Vector2{90, 40}));
    middle.SetParent(&parentNode);
    EXPECT_EQ(fill.Size(), (Vector2{590, 290}));
    // Only the component goes; the node stays as the parent. The tick is needed because
    // destruction is deferred to the frame's end. The middle then measures 0 x 0, and the fill's
    // delta of -10 is left as a negative size, not clamped to zero.
    scene.Destroy(*parentNode.GetComponent<RectTransform>());
    scene.Tick(0.016f);
    EXPECT_EQ(fill.Size(), (Vector2{-10, -10}));  // no parent rectangle: an empty one at the origin
}

TEST(RectTransform, MapsScreenPointsIntoARectangleThroughACamera) {
    Scene scene;
    Screen::SetSize(750, 1334);
    Node& eye = scene.CreateNode("camera");
    eye.SetPosition({0, 0, -10});
    Camera& camera = eye.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 667.0f;  // one world unit per pixel on a 1334-pixel-high screen
    Node& node = scene.CreateNode("rect");
    node.SetLocalScale({2, 2, 2});
    RectTransform& rect = node.AddComponent<RectTransform>();
    rect.SetAnchoredPosition({100, 50});  // a root rectangle sits at its anchored position

    Vector2 local;
    // The point is 120 right of and 70 above the screen's centre, which is world (120, 70) here.
    // Less the rectangle's position (100, 50) that leaves (20, 20), and its scale of 2 halves it
    // to (10, 10).
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPoint(rect, {375 + 120, 667 + 70}, &camera, local));
    EXPECT_NEAR(local.x, 10.0f, 1e-3);
    EXPECT_NEAR(local.y, 10.0f, 1e-3);

    camera.orthographic = false;
    camera.fieldOfView = 90.0f;  // at distance 10 the half height is 10 world units
    // The top middle of the screen now meets the plane at world (0, 10), because the half height
    // is 10 * tan(45°). Relative to (100, 50) and halved by the scale, that is (-50, -20).
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPoint(rect, {375, 667 + 667}, &camera, local));
    EXPECT_NEAR(local.x, -50.0f, 1e-2);
    EXPECT_NEAR(local.y, (10.0f - 50.0f) / 2.0f, 1e-2);

    eye.SetEulerAngles({0, 180, 0});  // looking away: the plane is behind the camera
    // The result reports whether the ray meets the plane, so callers must check it before using
    // the local point.
    EXPECT_FALSE(RectTransform::ScreenPointToLocalPoint(rect, {375, 667}, &camera, local));
}

}  // namespace
}  // namespace engine
