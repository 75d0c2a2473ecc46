/*
 * Checks the camera's mapping between world and screen, and which camera counts as the main one. A
 * single camera on a 750 by 1334 screen goes from perspective to orthographic and is then
 * disabled.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

TEST(Camera, ProjectsWorldPointsToPixelsAndBack) {
    Scene scene;
    Screen::SetSize(750, 1334);
    Node& node = scene.CreateNode("Main Camera");
    node.SetPosition({0, 10, -10});
    node.SetEulerAngles({45, 0, 0});
    Camera& camera = node.AddComponent<Camera>();
    camera.isMain = true;
    EXPECT_EQ(Camera::Main(), &camera);

    // From (0, 10, -10), pitched down 45 degrees, the camera looks straight at the origin. That
    // lands on half of 750 and half of 1334, with z as the distance, sqrt(100 + 100).
    const Vector3 centre = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 375.0f, 1e-3);
    EXPECT_NEAR(centre.y, 667.0f, 1e-2);
    EXPECT_NEAR(centre.z, std::sqrt(200.0f), 1e-4);

    // The way back needs the z of the first result, since a pixel alone fixes only a ray.
    for (Vector3 world : {Vector3{3, 1, 2}, Vector3{-4, 0, 5}}) {
        const Vector3 back = camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world));
        EXPECT_NEAR(back.x, world.x, 1e-3);
        EXPECT_NEAR(back.y, world.y, 1e-3);
        EXPECT_NEAR(back.z, world.z, 1e-3);
    }

    camera.orthographic = true;
    camera.orthographicSize = 5.0f;
    node.SetPosition({0, 0, -10});
    node.SetEulerAngles({0, 0, 0});
    // The size is half the view's height, so y = 5 is the top edge; pixel rows therefore count
    // upwards.
    const Vector3 top = camera.WorldToScreenPoint({0, 5, 0});
    EXPECT_NEAR(top.y, 1334.0f, 1e-3);
    // isMain is still set, but a disabled camera is not offered as the main one.
    camera.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace engine
