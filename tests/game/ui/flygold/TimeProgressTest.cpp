// The Boost and Speed timers: shown while their buff runs, as the minutes and seconds components of the time left.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/economy/BuffSystem.h"
#include "game/ui/flygold/TimeProgress.h"
#include "support/GameFixture.h"

namespace ringmerge::test {
namespace {

// Builds the component by hand instead of from a template: a root with one node per timer and a
// text under each.
class TimeProgressTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Game();
        engine::Node& root = scene.CreateNode("TimeProgress");
        progress = &root.AddComponent<FlyGold::TimeProgress>();
        // Each tuple holds the addresses of two fields of the component, so one loop body creates
        // and wires both timers.
        for (auto [name, node, text] : {std::tuple{"Boost", &progress->Boost, &progress->lb_BoostTime},
                                        std::tuple{"Speed", &progress->Speed, &progress->lb_SpeedTime}}) {
            engine::Node& timer = scene.CreateNode(name, &root);
            *node = &timer;
            *text = &scene.CreateNode("lb", &timer).AddComponent<engine::Text>();
        }
    }
    void AddBuff(Buff::BuffType type, float seconds) {
        Game().SendParameterCommand<Buff::AddBuffTimeCommand>({type, seconds}, true);
    }
    // The wall clock moves by the given amount while the frame is always 0.02 s long, so the tests
    // show that the time left follows the wall clock and not the frame time.
    void Tick(double wallSeconds) {
        engine::WallClock::Advance(wallSeconds);
        scene.Tick(0.02f);
    }

    FlyGold::TimeProgress* progress = nullptr;
};

TEST_F(TimeProgressTest, ATimerShowsWhileItsBuffRunsWithTheMinutesAndSecondsLeft) {
    // 125.5 s is 2 min 5.5 s; the fraction is dropped.
    AddBuff(Buff::BuffType::Boost, 125.5f);
    Tick(0.0);
    EXPECT_TRUE(progress->Boost->ActiveSelf());
    EXPECT_FALSE(progress->Speed->ActiveSelf());
    EXPECT_EQ(progress->lb_BoostTime->GetText(), "2m5s");

    // 3 h 5 min 3 s. After 65 s the Speed timer has 3 h 3 min 58 s left and shows no hours, while
    // Boost is down to 60.5 s.
    AddBuff(Buff::BuffType::Speed, 3.0f * 3600.0f + 303.0f);
    Tick(65.0);
    EXPECT_EQ(progress->lb_BoostTime->GetText(), "1m0s");
    EXPECT_TRUE(progress->Speed->ActiveSelf());
    EXPECT_EQ(progress->lb_SpeedTime->GetText(), "3m58s") << "the minutes within the hour";

    // Takes Boost to exactly zero, which already counts as ended.
    Tick(60.5);
    EXPECT_FALSE(progress->Boost->ActiveSelf()) << "ended exactly now";
    EXPECT_TRUE(progress->Speed->ActiveSelf());
}

}  // namespace
}  // namespace ringmerge::test
