/*
 * Checks delayed actions, which sit in reusable slots and advance with scene ticks, and a
 * repeating timer that is updated by hand. A delay can be tied to a view, and destroying that view
 * cancels it if it has not fired yet. The tests steer time through the length of each tick and
 * read the fired numbers to see what ran and in which order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "game/core/ControlView.h"
#include "game/core/LoopTimeInfo.h"
#include "game/core/TimeDelayCtrl.h"
#include "game/core/TimeDelayEx.h"

namespace ringmerge {
namespace {

class TimeDelayTest : public ::testing::Test {
protected:
    // Must stay above delays: members initialise in order of declaration, and the controller
    // instance needs a scene to live in.
    engine::Scene scene;
    TimeDelayCtrl& delays = TimeDelayCtrl::Instance();
    std::vector<int> fired;
};

TEST_F(TimeDelayTest, DelaysOfOneFrameFireTogetherInSlotOrderAndSlotsAreReused) {
    delays.AddDelay(1.0f, [&] { fired.push_back(1); });
    delays.AddDelay(1.0f, [&] { fired.push_back(2); });
    for (int i = 0; i < 9; ++i)
        scene.Tick(0.1f);
    EXPECT_TRUE(fired.empty());
    // Slightly more than 0.1, for a total of about 1.01 s, so that rounding in the float sum
    // cannot leave the delay short of 1 s.
    scene.Tick(0.11f);
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
    delays.AddDelay(0.5f, [&] { fired.push_back(3); });
    // Still two slots, because the third delay took one that had become free.
    EXPECT_EQ(delays.SlotCount(), 2u);
}

TEST_F(TimeDelayTest, AnActionArmsAnotherSlotWhichTheSamePassReaches) {
    delays.AddDelay(0.0f, [&] {
        fired.push_back(1);
        delays.AddDelay(0.0f, [&] { fired.push_back(2); });
    });
    EXPECT_TRUE(fired.empty());
    scene.Tick(0.0f);
    // The firing slot is still busy, so the new delay took a second slot; the pass reads the count anew and reaches it.
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
    EXPECT_EQ(delays.SlotCount(), 2u);
}

TEST_F(TimeDelayTest, DestroyingTheViewCancelsItsDelayAndFreesTheSlot) {
    auto view = std::make_unique<ControlView>();
    TimeDelayProxy& slot = TimeDelayEx::AddDelay(*view, 1.0f, [&] { fired.push_back(1); });
    scene.Tick(0.5f);
    view->OnDestroy();
    // The slot belongs to the controller and not to the view, so the reference is still valid
    // after the view is destroyed.
    EXPECT_TRUE(slot.IsIdle());
    scene.Tick(1.0f);
    EXPECT_TRUE(fired.empty());
}

TEST_F(TimeDelayTest, AFiredDelayLeavesItsViewSoAReusedSlotIsNotStoppedByIt) {
    auto view = std::make_unique<ControlView>();
    TimeDelayEx::AddDelay(*view, 0.1f, [&] { fired.push_back(1); });
    // A tick exactly as long as the delay is enough to fire it.
    scene.Tick(0.1f);
    delays.AddDelay(1.0f, [&] { fired.push_back(2); });
    EXPECT_EQ(delays.SlotCount(), 1u);
    // The view's link to the slot must be gone by now, or this call would cancel the second delay,
    // which has nothing to do with the view.
    view->OnDestroy();
    scene.Tick(1.0f);
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
}

TEST(TimeDelayCtrlTest, AViewDestroyedAfterTheSceneThatHeldItsDelaysReleasesNothingTwice) {
    auto view = std::make_unique<ControlView>();
    int fired = 0;
    {
        engine::Scene scene;
        TimeDelayEx::AddDelay(*view, 1.0f, [&] { ++fired; });
        scene.Tick(0.5f);
    }
    // The scene and its slots are gone before the view, so the view has to drop its link without
    // touching them.
    view->OnDestroy();
    EXPECT_EQ(fired, 0);
}

TEST(LoopTimeInfo, FiresWhenTheIntervalIsExceededAndKeepsTheRemainder) {
    engine::Scene scene;
    int calls = 0;
    float interval = 1.0f;
    // The interval comes from a function, so the timer can ask for it instead of storing a fixed
    // number.
    LoopTimeInfo timer([&] { return interval; }, true, [&] { ++calls; });
    struct Case {
        float frame;
        // The running total expected after this frame, not the number of calls made in it.
        int calls;
    };
    // 0.4 + 0.4 + 0.4 = 1.2 > 1 fires and keeps 0.2; 0.2 + 0.8 = 1.0 is not above the interval yet.
    for (Case c : {Case{0.4f, 0}, {0.4f, 0}, {0.4f, 1}, {0.8f, 1}, {0.01f, 2}}) {
        scene.Tick(c.frame);
        timer.OnUpdate();
        EXPECT_EQ(calls, c.calls);
    }
    timer.StopCounting();
    // Five seconds would exceed the interval many times, yet a stopped timer makes no call and its
    // time reads zero.
    scene.Tick(5.0f);
    timer.OnUpdate();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(timer.CurrentTime(), 0.0f);
}

}  // namespace
}  // namespace ringmerge
