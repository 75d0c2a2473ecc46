/*
 * Drives coroutines through a component of a small scene and checks in which call each body runs,
 * waits or stops, with Scene::Tick as the clock. The coroutines report through references to the
 * test's own locals, either step counters or lists of frame numbers, so those locals must outlive
 * every tick that can resume a routine. Most expectations are sums: one step for the start call
 * and one for each tick that resumes the routine. The last test goes to the scheduler directly,
 * with bare owner numbers in place of components.
 */
#include "engine/routine/Routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

class Host : public Component {};

// Never ends by itself, so a counter that stands still over a tick shows that the routine was
// stopped.
Routine CountFrames(int& steps) {
    for (;;) {
        ++steps;
        co_await NextFrame{};
    }
}

// One mark means the wait is still on, two that the routine has ended.
Routine WaitThenMark(float seconds, std::vector<int64_t>& marks) {
    marks.push_back(Time::FrameCount());
    co_await WaitSeconds{seconds};
    marks.push_back(Time::FrameCount());
}

class RoutineTest : public ::testing::Test {
protected:
    Scene scene;
    // Initialised from scene, so it has to be declared after it.
    Host& host = scene.CreateNode("host").AddComponent<Host>();
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
    int steps = 0;
    Routine routine = CountFrames(steps);
    // Calling the coroutine only creates it; the body waits for StartRoutine.
    EXPECT_EQ(steps, 0);
    host.StartRoutine(std::move(routine));
    EXPECT_EQ(steps, 1);
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, WaitsCountScaledTime) {
    std::vector<int64_t> marks;
    Time::SetTimeScale(0.5f);
    host.StartRoutine(WaitThenMark(0.1f, marks));
    // At half speed a tick of 0.1 counts 0.05, so the wait of 0.1 takes two ticks.
    scene.Tick(0.1f);
    EXPECT_EQ(marks.size(), 1u);
    scene.Tick(0.1f);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[1], 2);
}

TEST_F(RoutineTest, AZeroWaitStillWaitsAFrame) {
    std::vector<int64_t> marks;
    host.StartRoutine(WaitThenMark(0.0f, marks));
    EXPECT_EQ(marks.size(), 1u);
    scene.Tick(0.1f);
    EXPECT_EQ(marks.size(), 2u);
}

TEST_F(RoutineTest, DisablingOrDestroyingTheOwnerStopsItsRoutines) {
    int steps = 0;
    host.StartRoutine(CountFrames(steps));
    host.SetEnabled(false);
    // Enabling again does not revive what disabling stopped.
    host.SetEnabled(true);
    scene.Tick(0.1f);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);

    host.StartRoutine(CountFrames(steps));
    scene.Destroy(host.GetNode());
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    // The second start makes 2 and the first tick after Destroy still gives 3; the next tick adds
    // nothing.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopsByHandleRoutineOrName) {
    int a = 0, b = 0, c = 0;
    const RoutineHandle handle = host.StartRoutine(CountFrames(a));
    Routine second = CountFrames(b);
    // Read after the move below: the moved-from object must still identify the routine it started.
    const Routine& kept = second;
    host.StartRoutine(std::move(second));
    host.StartRoutine(CountFrames(c), "coDelay");
    host.StopRoutine(handle);
    host.StopRoutine(kept);
    host.StopRoutine("coDelay");
    scene.Tick(0.1f);
    // One step each from the start calls; a stop that missed would add a fourth.
    EXPECT_EQ(a + b + c, 3);
    EXPECT_FALSE(scene.Routines().IsRunning(handle));
}

TEST_F(RoutineTest, WaitsUntilAnotherRoutineEnds) {
    std::vector<int64_t> marks;
    const RoutineHandle inner = host.StartRoutine(WaitThenMark(0.25f, marks));
    bool done = false;
    // Captures nothing, because a coroutine's frame keeps its parameters but not the lambda's
    // captures.
    auto outer = [](RoutineHandle h, bool& flag) -> Routine {
        co_await WaitRoutine{h};
        flag = true;
    };
    host.StartRoutine(outer(inner, done));
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    EXPECT_FALSE(done);
    // The inner wait of 0.25 is over at 0.3, and the outer routine goes on within that same tick.
    scene.Tick(0.1f);
    EXPECT_TRUE(done);
    bool immediate = false;
    // Waiting for a routine that has already ended does not suspend at all.
    host.StartRoutine(outer(inner, immediate));
    EXPECT_TRUE(immediate);
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrStartOthers) {
    int steps = 0;
    auto selfStopping = [](Host& h, int& n) -> Routine {
        ++n;
        // The body is running here, so it carries on to the co_await and is then not resumed.
        h.StopRoutine("self");
        co_await NextFrame{};
        ++n;
    };
    host.StartRoutine(selfStopping(host, steps), "self");
    scene.Tick(0.1f);
    EXPECT_EQ(steps, 1);

    int spawned = 0;
    auto spawner = [](Host& h, int& n) -> Routine {
        co_await NextFrame{};
        h.StartRoutine(CountFrames(n));
    };
    host.StartRoutine(spawner(host, spawned));
    scene.Tick(0.1f);
    // The new routine took its first step inside StartRoutine and must not be resumed again in the
    // same tick, which would give 2.
    EXPECT_EQ(spawned, 1);
    scene.Tick(0.1f);
    EXPECT_EQ(spawned, 2);
}

TEST_F(RoutineTest, AnInactiveComponentRefusesToStartARoutine) {
    int steps = 0;
    host.SetEnabled(false);
    EXPECT_FALSE(host.StartRoutine(CountFrames(steps)));
    EXPECT_EQ(steps, 0);
}

// Owners 1000 and 1256 fall in one bucket of the scheduler's count of routines per owner; routines that ended,
// were stopped or were swept out must leave the count right, or a later stop by owner would skip a running routine.
TEST_F(RoutineTest, StoppingByOwnerStopsThatOwnersRoutinesAloneWhateverEndedBefore) {
    RoutineScheduler& scheduler = scene.Routines();
    auto once = []() -> Routine { co_return; };
    int first = 0, sharer = 0, other = 0;
    // Ends inside Start, while another routine of owner 1000 is still to come.
    scheduler.Start(once(), 1000);
    scheduler.Start(CountFrames(sharer), 1256);
    scheduler.Start(CountFrames(first), 1000);
    scheduler.Start(CountFrames(other), 1001);
    scheduler.StopOwnedBy(1256);
    scene.Tick(0.1f);
    EXPECT_EQ(std::vector<int>({first, sharer, other}), std::vector<int>({2, 1, 2}));
    scheduler.StopOwnedBy(1000);
    scene.Tick(0.1f);
    EXPECT_EQ(std::vector<int>({first, sharer, other}), std::vector<int>({2, 1, 3}));
    // The start alone brings first from 2 to 3, since the stop comes before the tick.
    scheduler.Start(CountFrames(first), 1000);
    scheduler.StopOwnedBy(1000);
    scheduler.StopOwnedBy(1001);
    scene.Tick(0.1f);
    EXPECT_EQ(std::vector<int>({first, sharer, other}), std::vector<int>({3, 1, 3}));
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

}  // namespace
}  // namespace engine
