// The world controller on the main scene: the convoy built from the board and kept in level order as items are
// added and merged, slot positions, the touch that stops the convoy, the producer rings and the bullet range, the
// full-load marker, and the expansion that widens the track.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Scene.h"
#include "game/core/App.h"
#include "game/world/BoardQueries.h"
#include "game/world/CollectBuildView.h"
#include "game/world/CompoundSystem.h"
#include "game/world/MaterialView.h"
#include "game/world/TouchScreen.h"
#include "game/world/WorldComponent.h"
#include "tests/game/world/WorldFixture.h"

namespace ringmerge::test {
namespace {

// Adds two helpers to the loaded world: touch events sent without any input behind them, and
// distances measured along the closed track.
class WorldViewTest : public WorldFixture {
protected:
    // Goes straight to the event listeners and bypasses TouchScreen, so a test decides itself
    // which of the plain and outside-the-UI types arrive. The position is zero.
    void Touch(ScreenTouchType type) { Game().SendEvent(TouchEvent{type, {}}); }
    // Track positions wrap at the track length. Adding the length before the remainder keeps the
    // result from going negative when the front has already passed the start: on a track of 60,
    // front 2 and back 58 are 4 apart.
    float Behind(float front, float back) const {
        const float length = World().TrackLength();
        return std::fmod(front - back + length, length);
    }
};

TEST_F(WorldViewTest, TheMainSceneBuildsAndPlaysAMinuteWithACleanLog) {
    // Created before LoadWorld so that messages logged while the scene is built count as well as
    // those of the 3600 frames, which make one minute.
    engine::LogCapture log;
    SetBoard({{8, 1}, {4, 2}, {1, 3}});
    WorldView& world = LoadWorld();
    EXPECT_NE(world.CollectBuildView, nullptr);
    EXPECT_NE(world.touchCollectMaterialComponent, nullptr);
    EXPECT_EQ(world.BuildCount(), 10u);
    ASSERT_NE(world.camera, nullptr);
    EXPECT_EQ(world.camera->Follow.Get(), world.component->FollowNode.Get());
    RunFrames(3600, Frame);
    EXPECT_GT(world.MaterialCount(), 0u) << "the units shot producers down";
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(log.Messages(engine::LogLevel::Warning).empty()) << log.Messages(engine::LogLevel::Warning).front();
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty()) << log.Messages(engine::LogLevel::Error).front();
}

TEST_F(WorldViewTest, TheConvoyIsBuiltHighestLevelFirstOnConsecutiveSlots) {
    SetBoard({{3, 2}, {1, 4}});
    WorldView& world = LoadWorld();
    EXPECT_EQ(Levels(), (std::vector<int>{3, 3, 1, 1, 1, 1}));
    EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_FLOAT_EQ(WorldView::FirstItemWidth, 1.6f + 3.2f);
    EXPECT_NEAR(Behind(world.GetMovePosition(0), world.GetMovePosition(5)), 6.0f, 1e-4f);
    EXPECT_NEAR(Behind(world.firstMovePosition, world.GetMovePosition(0)), WorldView::FirstItemWidth, 1e-4f);

    // The head nodes run on the track behind one another, and the items follow them on their slots.
    scene.Tick(Frame);
    const WorldComponent& component = *world.component;
    const engine::Spline& track = *world.pathComponent->spline;
    EXPECT_NEAR((component.FirstItemList[0]->Position() - track.PositionAt(world.firstMovePosition)).Magnitude(), 0.0f,
                1e-4f);
    EXPECT_NEAR((component.FirstItemList[2]->Position() - track.PositionAt(world.firstMovePosition - 3.2f)).Magnitude(),
                0.0f, 1e-4f);
    const MoveItemView& last = world.MoveItemAt(5);
    EXPECT_NEAR((last.component->GetNode().Position() - track.PositionAt(world.GetMovePosition(5))).Magnitude(), 0.0f,
                1e-4f);
}

TEST_F(WorldViewTest, NewItemsJoinAfterTheLastItemOfTheirLevelOrHigher) {
    SetBoard({{5, 1}, {3, 2}, {1, 1}});
    WorldView& world = LoadWorld();
    Game().SendEvent(AddItemStuct{1});
    EXPECT_EQ(Levels(), (std::vector<int>{5, 3, 3, 1, 1}));
    EXPECT_EQ(world.MoveItemAt(4).Index(), 4);
    // The new item drops in from above its slot.
    EXPECT_FLOAT_EQ(world.MoveItemAt(4).upPosY, MoveItemView::DropHeight);
    // A quarter of a second is enough for the drop to finish.
    RunFrames(15, Frame);
    EXPECT_FLOAT_EQ(world.MoveItemAt(4).upPosY, 0.0f);

    Game().SendEvent(AddItemStuct{3});
    EXPECT_EQ(Levels(), (std::vector<int>{5, 3, 3, 3, 1, 1}));
    EXPECT_EQ(world.MoveItemAt(3).Index(), 3);
    // The insertion does not renumber the items behind it at once: the two level 1 items keep
    // slots 3 and 4 until the next tick moves them to 4 and 5. They then catch up with isAddSpeed,
    // while the new item is already on its slot.
    EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 2, 3, 3, 4}));
    scene.Tick(Frame);
    EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(world.MoveItemAt(4).isAddSpeed);
    EXPECT_FALSE(world.MoveItemAt(3).isAddSpeed);
}

// The merged item takes the place of the first consumed one in the list at once, while the three
// old models stay handed out until their glide is over. The model count therefore goes from 5 to 6
// and then to 3.
TEST_F(WorldViewTest, AMergeInsertsTheNewItemAndTheThreeOldOnesGlideIntoItsSlotAndVanish) {
    SetBoard({{5, 1}, {3, 3}, {1, 1}});
    WorldView& world = LoadWorld();
    ASSERT_EQ(HandedOut<ItemConfig>(), 5u);
    // The last of the three level 3 items. Its node is taken before the merge because the item is
    // gone from the list afterwards, though its model is still on screen.
    const engine::Node& consumed = world.MoveItemAt(3).component->GetNode();
    const engine::Vector3 consumedAt = consumed.Position();
    Game().SendEvent(CompoundStuct{3, 4});
    EXPECT_EQ(Levels(), (std::vector<int>{5, 4, 1}));
    EXPECT_EQ(world.MoveItemAt(1).Index(), 1);
    // The merged item is hidden for a moment and then pops up.
    const engine::Node& merged = world.MoveItemAt(1).component->GetNode();
    EXPECT_FALSE(merged.ActiveSelf());
    EXPECT_EQ(HandedOut<ItemConfig>(), 6u);
    RunFrames(6, Frame);
    EXPECT_EQ(HandedOut<ItemConfig>(), 6u) << "the consumed items are still gliding";
    EXPECT_GT((consumed.Position() - consumedAt).Magnitude(), 0.1f) << "a consumed item's model moves as it glides";
    // Thirteen frames after the merge, about 0.22 s, the three models are back in their pool and
    // the item behind them has moved up from slot 4 to slot 2.
    RunFrames(7, Frame);
    EXPECT_EQ(HandedOut<ItemConfig>(), 3u);
    EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 2}));
    RunFrames(12, Frame);
    EXPECT_TRUE(merged.ActiveSelf());
    EXPECT_GT(merged.LocalScale().x, 1.2f);
    RunFrames(20, Frame);
    EXPECT_FLOAT_EQ(merged.LocalScale().x, 1.0f);
}

// The first merge makes a third level 4 item, which is still hidden when the second merge consumes
// it. It has to be shown at full size right away, otherwise it would glide unseen, and its
// unfinished pop must not touch the model after that.
TEST_F(WorldViewTest, AnItemConsumedDuringItsOwnMergePopIsShownAtFullSize) {
    SetBoard({{4, 2}, {3, 3}});
    WorldView& world = LoadWorld();
    Game().SendEvent(CompoundStuct{3, 4});
    ASSERT_EQ(Levels(), (std::vector<int>{4, 4, 4}));
    // Keeps hold of the component after its item has left the list, so the model can still be
    // checked once it has been consumed.
    const engine::Ref<ItemComponent> popping = world.MoveItemAt(2).component;
    RunFrames(6, Frame);
    ASSERT_FALSE(popping->GetNode().ActiveSelf());
    Game().SendEvent(CompoundStuct{4, 5});
    EXPECT_EQ(Levels(), (std::vector<int>{5}));
    EXPECT_TRUE(popping->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(popping->GetNode().LocalScale().x, 1.0f);
    RunFrames(30, Frame);
    EXPECT_FLOAT_EQ(popping->GetNode().LocalScale().x, 1.0f) << "its pop was stopped";
    EXPECT_EQ(HandedOut<ItemConfig>(), 1u);
}

// Places an item behind its slot and follows it frame by frame: it may never step backwards or
// pass the slot, including where the slot and the item lie on different sides of the track's
// start.
TEST_F(WorldViewTest, CatchUpClosesTheGapWithoutOvershootAndTakesTheShortWayAcrossTheStart) {
    SetBoard({{2, 3}});
    WorldView& world = LoadWorld();
    Touch(ScreenTouchType::TouchStartWithOutUI);  // the convoy stands, so slots stay put
    scene.Tick(Frame);
    const float length = world.TrackLength();
    struct Case {
        const char* name;
        float firstMove;
        float offset;  // the item's start relative to its slot
    };
    for (const Case& c :
         {Case{"two slots behind", 20.0f, -2.4f},
          Case{"across the start", std::fmod(0.5f + 2.4f + WorldView::FirstItemWidth, length), -0.8f}}) {
        world.firstMovePosition = c.firstMove;
        MoveItemView& item = world.MoveItemAt(2);
        // Depends on firstMovePosition, so it is read only after that has been set; the standing
        // convoy then keeps it valid for the whole loop.
        const float target = world.GetMovePosition(2);
        item.currentPosition = std::fmod(target + c.offset + length, length);
        item.isAddSpeed = true;
        item.currentSpeed = 0.0f;
        float travelled = 0.0f;
        float previous = item.currentPosition;
        int frames = 0;
        // The frame limit ends the loop if the item never arrives, so that the test fails instead
        // of hanging.
        while (item.isAddSpeed && frames < 600) {
            scene.Tick(Frame);
            ++frames;
            // The signed step by the shorter way, between minus half and plus half the length.
            // Going from 0.1 before the end to 0.1 past the start gives +0.2, not nearly a whole
            // lap backwards.
            const float step = std::fmod(item.currentPosition - previous + 1.5f * length, length) - 0.5f * length;
            EXPECT_GE(step, 0.0f) << c.name << " moved backwards at frame " << frames;
            travelled += step;
            EXPECT_LE(travelled, -c.offset + 1e-4f) << c.name << " overshot at frame " << frames;
            previous = item.currentPosition;
        }
        EXPECT_FALSE(item.isAddSpeed) << c.name;
        EXPECT_LT(frames, 120) << c.name;
        // Catching up may end up to 0.1 short of the slot; the next tick then puts the item
        // exactly on it.
        EXPECT_NEAR(travelled, -c.offset, 0.1f) << c.name;
        scene.Tick(Frame);
        EXPECT_FLOAT_EQ(item.currentPosition, target) << c.name << " sits on its slot";
    }
}

// Only a start outside the UI stops the convoy, but the plain end releases it. A finger that lands
// on the world and lifts over a button sends TouchEnd without the outside-the-UI variant, so
// waiting for the variant would leave the convoy standing.
TEST_F(WorldViewTest, AFingerHeldOnTheWorldStopsTheConvoyUntilItIsLiftedAnywhere) {
    SetBoard({{1, 2}});
    WorldView& world = LoadWorld();
    scene.Tick(Frame);
    EXPECT_FLOAT_EQ(world.Speed, Query_MoveSpeed::InitSpeed);
    Touch(ScreenTouchType::TouchStart);  // over the UI
    scene.Tick(Frame);
    EXPECT_FALSE(world.IsTouch);
    EXPECT_GT(world.Speed, 0.0f);

    Touch(ScreenTouchType::TouchStartWithOutUI);
    // Read before the first tick after the touch, so that the very next frame may not move the
    // convoy either.
    const float stood = world.firstMovePosition;
    RunFrames(5, Frame);
    EXPECT_TRUE(world.IsTouch);
    EXPECT_FLOAT_EQ(world.Speed, 0.0f);
    EXPECT_FLOAT_EQ(world.firstMovePosition, stood);
    Touch(ScreenTouchType::TouchEndWithOutUI);
    EXPECT_TRUE(world.IsTouch) << "only the plain end releases";
    Touch(ScreenTouchType::TouchEnd);
    scene.Tick(Frame);
    EXPECT_FALSE(world.IsTouch);
    // Full speed is back in the first frame after the release; there is no ramp.
    EXPECT_NEAR(world.firstMovePosition, stood + Query_MoveSpeed::InitSpeed * Frame, 1e-4f);
}

TEST_F(WorldViewTest, ProducersStandOnRingsCutIntoSectorsOfOneKindAndBulletsReachPastTheNextRing) {
    SetBoard({{1, 1}});
    WorldView& world = LoadWorld();
    EXPECT_FLOAT_EQ(world.pathComponent->radius, 10.0f);
    EXPECT_NEAR(world.pathComponent->CurrentRadius, 10.0f, 0.0f);
    EXPECT_FLOAT_EQ(world.component->GreenTransform->LocalScale().x, 10.0f / 25.0f);
    // The radius plus 7 less 1.8. This covers the rings at 13 and 14.5 but not the one at 16.
    EXPECT_NEAR(world.GetBulletRange(), 15.2f, 1e-5f);

    std::set<float> rings;
    std::vector<int> perRing(9, 0);
    for (size_t i = 0; i < world.ProduceCount(); ++i) {
        const ProduceView& p = world.ProduceAt(i);
        rings.insert(p.Radius);
        // Turns a radius back into a ring index from 0 to 8; rounding absorbs the float error of
        // the radius.
        const int ring = static_cast<int>(std::lround((p.Radius - 13.0f) / 1.5f));
        ASSERT_GE(ring, 0);
        ASSERT_LT(ring, 9);
        ++perRing[static_cast<size_t>(ring)];
        EXPECT_NEAR(p.Position.Magnitude(), p.Radius, 1e-3f);
        ASSERT_NE(p.component, nullptr);
        EXPECT_EQ(p.component->ID, p.ID);
    }
    EXPECT_EQ(rings.size(), 9u);
    EXPECT_FLOAT_EQ(*rings.begin(), 13.0f);
    EXPECT_FLOAT_EQ(*rings.rbegin(), 25.0f);
    for (int c = 0; c < 9; ++c) {
        const float rc = 13.0f + 1.5f * static_cast<float>(c);
        // As many producers as fit the circumference at 1.5 each, rounded down: the ring at 13 is
        // 81.7 around and holds 54.
        EXPECT_EQ(perRing[static_cast<size_t>(c)], static_cast<int>(std::floor(rc * 3.1415927f * 2.0f / 1.5f)));
    }
    // Within a ring the kind is the random start plus the 51-degree sector.
    for (size_t i = 1; i < world.ProduceCount(); ++i) {
        const ProduceView& a = world.ProduceAt(i - 1);
        const ProduceView& b = world.ProduceAt(i);
        if (a.Radius != b.Radius) continue;
        // Recovers the ring's start kind by taking the sector away from the ID. ID 1 at 120
        // degrees is in sector 2, so 1 - 1 - 2 = -2, which wraps to 5; the added 7 is needed
        // because the remainder of a negative number is negative.
        const auto start = [](const ProduceView& p) {
            return ((p.ID - 1 - static_cast<int>(std::floor(p.transformInfo.eulerAngles.y / 51.0f))) % 7 + 7) % 7;
        };
        EXPECT_EQ(start(a), start(b)) << "ring " << a.Radius;
    }
}

// The load counts as full at exactly 50 on this board. The marker is updated by the frame, not by
// setting the value, hence the tick before each check.
TEST_F(WorldViewTest, TheFullLoadMarkerStandsAboveTheLimitSlotOnlyWhenTheLoadIsFull) {
    SetBoard({{1, 1}});
    WorldView& world = LoadWorld();
    engine::Node& marker = *world.component->MaxNode;
    Board().CurrentLoadMaterialCountData.SetValue(49);
    scene.Tick(Frame);
    EXPECT_FALSE(marker.ActiveSelf());
    Board().CurrentLoadMaterialCountData.SetValue(50);
    scene.Tick(Frame);
    EXPECT_TRUE(marker.ActiveSelf());
    EXPECT_NEAR(marker.LocalPosition().y, 4 * 0.2f + 1.5f, 1e-5f);
}

// The new level takes effect in two stages. The target radius, the bullet range, the producers and
// the loose materials change as soon as the value is set; CurrentRadius, the track length and the
// ground follow only after the delay.
TEST_F(WorldViewTest, ExpansionThreeToFourWidensTheTrackAfterADelayAndClearsTheInnerRingsAndLooseMaterials) {
    SetBoard({{1, 1}});
    Board().ExpandLevelData.SetValue(3);
    WorldView& world = LoadWorld();
    PathComponent& path = *world.pathComponent;
    ASSERT_FLOAT_EQ(path.radius, 14.0f);
    const float before = world.TrackLength();
    // All three lie 15 from the centre, outside the old track at 14 but inside the new one at 18.
    world.GeneratMaterial(1, {15, 0, 0}, 4.0);
    world.GeneratMaterial(2, {0, 0, 15}, 4.0);
    world.GeneratMaterial(3, {0, 0, -15}, 4.0);
    ASSERT_EQ(world.MaterialCount(), 3u);
    MaterialView& carried = world.MaterialAt(2);
    world.CollectBuildView->CollectMaterial(carried);
    ASSERT_TRUE(carried.isBeCollect());
    const size_t producers = world.ProduceCount();

    Board().ExpandLevelData.SetValue(4);
    EXPECT_FLOAT_EQ(path.radius, 18.0f);
    // Must hold before the first material is looked up, and the address check after it shows that
    // the survivor is the carried object itself.
    ASSERT_EQ(world.MaterialCount(), 1u) << "the carried material stays";
    EXPECT_EQ(&world.MaterialAt(0), &carried);
    ASSERT_GT(world.ProduceCount(), 0u);
    EXPECT_LT(world.ProduceCount(), producers);
    // The innermost ring keeps its distance of 3 to the track: 18 + 3 = 21.
    for (size_t i = 0; i < world.ProduceCount(); ++i)
        EXPECT_GE(world.ProduceAt(i).Radius, 21.0f);
    // The cleared producers have gone back to their pools, so no model is left handed out without
    // a producer.
    EXPECT_EQ(HandedOut<ProductConfig>(), world.ProduceCount());
    EXPECT_NEAR(world.GetBulletRange(), 18.0f + 7.0f - 1.8f, 1e-5f);

    RunFrames(89, Frame);  // under 1.5 s
    EXPECT_FLOAT_EQ(path.CurrentRadius, 14.0f);
    EXPECT_FLOAT_EQ(world.TrackLength(), before);
    RunFrames(30, Frame);  // halfway through the widening
    EXPECT_GT(path.CurrentRadius, 14.0f);
    EXPECT_LT(path.CurrentRadius, 18.0f);
    const float ground = world.component->GreenTransform->LocalScale().x;
    EXPECT_GT(ground, 14.0f / 25.0f);
    EXPECT_LT(ground, 18.0f / 25.0f);
    // Now 159 frames, 2.65 s after the change, and the widening is over.
    RunFrames(40, Frame);
    EXPECT_FLOAT_EQ(path.CurrentRadius, 18.0f);
    EXPECT_NEAR(world.component->GreenTransform->LocalScale().x, 18.0f / 25.0f, 1e-6f);
    EXPECT_NEAR(world.TrackLength(), 2.0f * 3.1415927f * 18.0f, 0.05f);
}

// Levels 1 and 2 share the radius 14, so nothing may be cleared or widened. The 180 frames last
// longer than the delay and the widening together, so a late change would show too.
TEST_F(WorldViewTest, AnExpansionOnTheSameRingLeavesTheWorldAsItIs) {
    SetBoard({{1, 1}});
    Board().ExpandLevelData.SetValue(1);
    WorldView& world = LoadWorld();
    world.GeneratMaterial(1, {15, 0, 0}, 4.0);
    const MaterialView* loose = &world.MaterialAt(0);
    const size_t producers = world.ProduceCount();
    Board().ExpandLevelData.SetValue(2);
    RunFrames(180, Frame);
    EXPECT_FLOAT_EQ(world.pathComponent->CurrentRadius, 14.0f);
    EXPECT_EQ(world.ProduceCount(), producers);
    // More materials may appear while the frames run; what matters is that the first is still the
    // same object.
    ASSERT_GE(world.MaterialCount(), 1u);
    EXPECT_EQ(&world.MaterialAt(0), loose);
}

// The scene goes down in the middle of a merge, with consumed models still gliding and the merged
// one not yet popped, and these must return to the pools as well.
TEST_F(WorldViewTest, TearingTheSceneDownSendsEveryModelBackToItsPool) {
    SetBoard({{3, 3}, {1, 2}});
    WorldView& world = LoadWorld();
    Game().SendEvent(CompoundStuct{3, 4});
    world.GeneratMaterial(1, {15, 0, 0}, 4.0);
    scene.Tick(Frame);
    scene.Destroy(*root);
    // Cleared so that TearDown does not destroy the same node a second time.
    root = nullptr;
    scene.Tick(Frame);
    EXPECT_EQ(HandedOut<ItemConfig>(), 0u);
    EXPECT_EQ(HandedOut<ProductConfig>(), 0u);
    EXPECT_EQ(HandedOut<MaterialConfig>(), 0u);
    Game().SendEvent(AddItemStuct{1});
    EXPECT_EQ(HandedOut<ItemConfig>(), 0u) << "no listener outlives the world";
    // Half a second, longer than the glide and the wait before the pop, so anything still
    // scheduled by the destroyed world would run within the test.
    RunFrames(30, Frame);
}

}  // namespace
}  // namespace ringmerge::test
