// The world canvas singleton picks up the canvas on its node and that canvas's camera.
#include "game/ui/WorldCanvas.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace ringmerge {
namespace {

TEST(WorldCanvas, IsTheSceneSingletonOfTheWorldSpaceCanvasAndItsCamera) {
    engine::Scene scene;
    engine::Camera& camera = scene.CreateNode("worldCamera").AddComponent<engine::Camera>();
    engine::Node& node = scene.CreateNode("worldCanvas");
    node.SetActive(false);
    engine::Canvas& canvas = node.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::WorldSpace;
    canvas.worldCamera = &camera;
    WorldCanvas& world = node.AddComponent<WorldCanvas>();
    node.SetActive(true);

    EXPECT_EQ(&WorldCanvas::Instance(), &world);
    EXPECT_EQ(world.ShowCanvas.Get(), &canvas);
    EXPECT_EQ(world.ShowCamera.Get(), &camera);
}

}  // namespace
}  // namespace ringmerge
