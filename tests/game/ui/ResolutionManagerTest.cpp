// The frame-rate monitor: what it measures, when its check may act, and the one resolution reduction it makes.
#include "game/ui/ResolutionManager.h"

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace ringmerge {
namespace {

class ResolutionManagerTest : public ::testing::Test {
protected:
    // Back to drawing at the display's own size.
    void TearDown() override {
        engine::Screen::SetResolution(engine::Screen::DisplayWidth(), engine::Screen::DisplayHeight(), true);
    }
};

// Runs `seconds` of frames at a steady frame rate.
void RunFrames(engine::Scene& scene, float seconds, int fps) {
    const int frames = static_cast<int>(seconds * static_cast<float>(fps));
    for (int i = 0; i < frames; ++i)
        scene.Tick(1.0f / static_cast<float>(fps));
}

TEST_F(ResolutionManagerTest, MeasuresTheFrameRateTwiceASecond) {
    engine::Scene scene;
    ResolutionManager& monitor = ResolutionManager::Instance();
    // 12 frames at 30 fps last 0.4 s, which is short of the first half-second sample, so the rate
    // still reads 0.
    RunFrames(scene, 0.4f, 30);
    EXPECT_EQ(monitor.FPS(), 0.0f) << "no sample before half a second";
    RunFrames(scene, 5.0f, 30);
    EXPECT_NEAR(monitor.FPS(), 30.0f, 0.5f);
    // Five more seconds bring about ten samples. A slot never filled would still hold a value far
    // from 30 and fail here.
    for (float sample : monitor.fpsArray)
        EXPECT_NEAR(sample, 30.0f, 0.5f);
}

TEST_F(ResolutionManagerTest, ReducesOnceOnASlowDeviceAfterItsWarmUp) {
    struct Case {
        int width, height, fps;
        bool armed;
        int wantWidth, wantHeight;
        float wantFixedStep;
        bool wantArmed;
    };
    // In the first row the height follows the width: 2340 * 720 / 1080 = 1560. A fixed step of
    // 0.02 in a row means that the monitor left physics alone.
    const Case cases[] = {
        {1080, 2340, 20, true, 720, 1560, 0.04f, false},    // slow: 720 wide, same aspect
        {720, 1280, 20, true, 720, 1280, 0.04f, false},     // already narrow: only the physics step drops
        {1080, 2340, 60, true, 1080, 2340, 0.02f, true},    // fast: the check stays armed
        {1080, 2340, 20, false, 1080, 2340, 0.02f, false},  // never armed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.fps << " fps, armed " << c.armed);
        engine::Scene scene;
        engine::Screen::SetResolution(c.width, c.height, false);
        ResolutionManager& monitor = ResolutionManager::Instance();
        monitor.isStartCheck = c.armed;
        // The two runs end at 9.9 s and 10.9 s, on either side of the end of the warm-up.
        RunFrames(scene, 9.9f, c.fps);
        EXPECT_EQ(engine::Screen::Width(), c.width) << "nothing happens within the warm-up";
        EXPECT_EQ(monitor.isStartCheck, c.armed);
        RunFrames(scene, 1.0f, c.fps);
        EXPECT_EQ(engine::Screen::Width(), c.wantWidth);
        EXPECT_EQ(engine::Screen::Height(), c.wantHeight);
        // Each case starts windowed and only an actual reduction switches to full screen, so the
        // row already 720 wide must stay windowed.
        EXPECT_EQ(engine::Screen::FullScreen(), c.wantWidth != c.width);
        EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), c.wantFixedStep);
        // A slow device uses up the check even when the width did not need to change.
        EXPECT_EQ(monitor.isStartCheck, c.wantArmed);
    }
}

TEST_F(ResolutionManagerTest, ArmedAgainAfterAReductionLeavesTheScreenAlone) {
    engine::Scene scene;
    engine::Screen::SetResolution(1080, 2340, true);
    ResolutionManager& monitor = ResolutionManager::Instance();
    monitor.isStartCheck = true;
    RunFrames(scene, 11.0f, 20);
    ASSERT_EQ(engine::Screen::Width(), 720);
    // The warm-up has passed in this scene, so one more second is enough for the second check. It
    // finds the screen already 720 wide, changes nothing and disarms itself.
    monitor.isStartCheck = true;
    RunFrames(scene, 1.0f, 20);
    EXPECT_EQ(engine::Screen::Width(), 720);
    EXPECT_EQ(engine::Screen::Height(), 1560);
    EXPECT_FALSE(monitor.isStartCheck);
}

// A slow device played on a fast machine: the samples take the assumed rate, and the check acts on it.
TEST_F(ResolutionManagerTest, AnAssumedFrameRateStandsForTheMeasuredOne) {
    engine::Scene scene;
    engine::Screen::SetResolution(1170, 2532, true);
    ResolutionManager& monitor = ResolutionManager::Instance();
    monitor.assumedFps = 10.0f;
    monitor.isStartCheck = true;
    RunFrames(scene, 11.0f, 60);
    EXPECT_FLOAT_EQ(monitor.FPS(), 10.0f);
    EXPECT_EQ(engine::Screen::Width(), 720);
    EXPECT_EQ(engine::Screen::Height(), 1558);
}

}  // namespace
}  // namespace ringmerge
