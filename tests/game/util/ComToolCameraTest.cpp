#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "game/util/ComTool.h"

namespace ringmerge {
namespace {

// A main camera at the origin looking along +z with a 60-degree vertical view on a 1000 x 2000 screen.
class ComToolCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1000, 2000);
        camera.isMain = true;
    }
    void TearDown() override { engine::Screen::SetSize(750, 1334); }
    engine::Scene scene;
    engine::Camera& camera = scene.CreateNode("Main Camera").AddComponent<engine::Camera>();
};

TEST_F(ComToolCameraTest, CheckPosInCameraWidensTheScreenByTheMargin) {
    const float halfWidthAt10 = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f) * 0.5f;
    EXPECT_TRUE(ComTool::CheckPosInCamera({0, 0, 10}, 0.0f));
    EXPECT_FALSE(ComTool::CheckPosInCamera({halfWidthAt10 * 1.1f, 0, 10}, 0.0f));
    EXPECT_TRUE(ComTool::CheckPosInCamera({halfWidthAt10 * 1.1f, 0, 10}, 100.0f));
    camera.SetEnabled(false);
    EXPECT_FALSE(ComTool::CheckPosInCamera({0, 0, 10}, 0.0f));
}

TEST_F(ComToolCameraTest, GetPosByCameraWidthPicksTheTallerViewAndOffsetsIt) {
    float height = 0, width = 0, distance = 0;
    // Aspect 0.5: h1 = 4 / 0.5 = 8 equals h2 = 2 * 4 * (0 + 1), so the height-first branch applies.
    const engine::Vector3 up =
        ComTool::GetPosByCameraWidth(4.0f, CameraPosType::Up, 0.0f, 1.0f, height, width, distance);
    EXPECT_FLOAT_EQ(height, 8.0f);
    EXPECT_FLOAT_EQ(width, 4.0f);
    EXPECT_NEAR(distance, 8.0f / (2.0f * std::tan(30.0f * 0.017453292f)), 1e-4);
    EXPECT_NEAR(up.z, distance, 1e-4);
    EXPECT_NEAR(up.y, 0.5f * 8.0f - 1.0f, 1e-5);

    const engine::Vector3 down =
        ComTool::GetPosByCameraWidth(4.0f, CameraPosType::Down, 0.5f, 0.0f, height, width, distance);
    EXPECT_FLOAT_EQ(height, 12.0f);  // h2 = 2 * 4 * 1.5 wins over h1 = 8
    EXPECT_FLOAT_EQ(width, 6.0f);
    EXPECT_NEAR(down.y, 0.0f, 1e-5);
    EXPECT_EQ(ComTool::GetPosByCameraWidth(4.0f, CameraPosType::None, 0.0f, 0.0f, height, width, distance),
              engine::Vector3::Zero());
    EXPECT_FLOAT_EQ(height, 8.0f);  // the out values are written for None too
}

}  // namespace
}  // namespace ringmerge
