/*
 * Checks when adverts are shown and when a reward is paid. Button presses, time without a touch
 * and time since the last interstitial each have their own trigger, and each stays silent until
 * its gate is opened. Tests drive the system through commands and simulated frames, then count the
 * requests that reached the shared advert service. That service outlives a single test, so counts
 * are taken relative to SetUp and its mode is put back afterwards.
 */
#include "game/services/AdvertisingSystem.h"

#include <gtest/gtest.h>

#include "engine/services/AdvertService.h"
#include "support/GameFixture.h"

namespace ringmerge {
namespace {

class AdvertisingSystemTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        adverts.Configure(engine::AdvertMode::AlwaysReady);
        interstitialsBefore = Interstitials();
    }
    void TearDown() override {
        adverts.Configure(engine::AdvertMode::AlwaysReady);
        GameFixture::TearDown();
    }
    size_t Interstitials() const {
        size_t n = 0;
        // The comparison adds 1 for an interstitial and 0 for another kind, so reward adverts do
        // not disturb the count.
        for (const auto& r : adverts.Requests())
            n += r.kind == engine::AdvertKind::Interstitial;
        return n;
    }
    size_t NewInterstitials() const { return Interstitials() - interstitialsBefore; }
    void Press(int times) {
        for (int i = 0; i < times; ++i)
            Game().SendCommandFromPool<PressButtonCommand>();
    }
    engine::AdvertService& adverts = engine::AdvertService::Shared();
    size_t interstitialsBefore = 0;
};

TEST_F(AdvertisingSystemTest, ThePressTriggerFiresAtThe21stPressOnlyWithItsGateOpen) {
    Press(40);
    RunFrames(60 * 200, 1.0f / 60.0f);  // idle past every threshold
    EXPECT_EQ(NewInterstitials(), 0u);

    System<AdvertisingSystem>().needPressAdvertising = true;
    // The 40 presses above were counted although the gate was closed. Without this reset the first
    // press would already be past the limit.
    Model<AdvertisingData>().PressButtonCount.SetValue(0);
    Press(20);
    EXPECT_EQ(NewInterstitials(), 0u);
    Press(1);
    EXPECT_EQ(NewInterstitials(), 1u);
    EXPECT_EQ(Model<AdvertisingData>().PressButtonCount.Value(), 0);
}

TEST_F(AdvertisingSystemTest, TheTimeTriggersFireWhenTheirGatesOpen) {
    AdvertisingSystem& system = System<AdvertisingSystem>();
    system.needTouchAdvertising = true;
    RunFrames(119, 1.0f);
    // The touch restarts the idle time. Without it the two stretches would add up to 238 seconds
    // and fire early; with it the advert comes only as the second stretch goes from 119 to 121
    // seconds.
    Game().SendCommandFromPool<TouchScreenCommand>();
    RunFrames(119, 1.0f);
    EXPECT_EQ(NewInterstitials(), 0u);
    RunFrames(2, 1.0f);
    EXPECT_EQ(NewInterstitials(), 1u);

    system.needTouchAdvertising = false;
    system.IsStartADIntervalTimeFun = [] { return true; };
    RunFrames(61, 1.0f);
    EXPECT_EQ(NewInterstitials(), 2u);
}

TEST_F(AdvertisingSystemTest, ARewardIsPaidOnlyWhenTheAdvertCompletes) {
    int paid = 0;
    adverts.Configure(engine::AdvertMode::AlwaysReady, 0.5f);
    Game().SendCommand(PlayRewardADCommand([&] { ++paid; }));
    EXPECT_EQ(paid, 0);
    // The advert takes 0.5 seconds. Three frames reach 0.3, which is too early for the reward, and
    // four more reach 0.7.
    RunFrames(3, 0.1f);
    EXPECT_EQ(paid, 0);
    RunFrames(4, 0.1f);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(adverts.Requests().back().placement, "ad");

    int failures = 0;
    auto handle = Game().RegisterEvent<PlayVoiceFailEvent>([&](const PlayVoiceFailEvent&) { ++failures; });
    adverts.Configure(engine::AdvertMode::Fails);
    Game().SendCommand(PlayRewardADCommand([&] { ++paid; }));
    RunFrames(2, 0.1f);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(failures, 1);
    // The handler refers to the local failures, so it is removed before that variable goes out of
    // scope.
    handle.UnRegister();
}

TEST_F(AdvertisingSystemTest, NoAdvertReadyShowsTheMessageAndResetsTheCounters) {
    AdvertisingData& data = Model<AdvertisingData>();
    // Presses and elapsed time first make the counters non-zero, so that their reset can be seen.
    Press(5);
    RunFrames(10, 1.0f);
    adverts.Configure(engine::AdvertMode::NeverReady);
    int paid = 0;
    Game().SendCommand(PlayRewardADCommand([&] { ++paid; }));
    // Frames of zero length let pending work run without adding time, so the timers can be
    // compared with exactly 0.
    RunFrames(2, 0.0f);
    EXPECT_EQ(paid, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "No video is ready yet, please try again later");
    EXPECT_EQ(data.PressButtonCount.Value(), 0);
    EXPECT_EQ(data.CurrentNoTouchTime, 0.0f);
    EXPECT_EQ(data.CurrentNoInterstitialADTime, 0.0f);
}

}  // namespace
}  // namespace ringmerge
