/*
 * Checks what a placement watcher hears from the node it is attached to. A counting watcher sits
 * on one node while the tests move, turn, scale, reparent and relayer nodes around it, and the
 * number of calls shows which changes reach it. The second test also compares the combined
 * position and rotation setter with the two separate ones.
 */
#include "engine/scene/PlacementWatcher.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

struct Counter : PlacementWatcher {
    void OnPlacementChanged() override { ++heard; }
    int heard = 0;
};

// What a watcher on a grandchild hears: every move of its own node or an ancestor (also through a new parent),
// its own layer, and nothing once it stops watching.
TEST(PlacementWatcherTest, AWatcherHearsItsNodeAndEveryAncestorWhereverTheNodeMoves) {
    Scene scene;
    Node& root = scene.CreateNode("root");
    Node& parent = scene.CreateNode("parent", &root);
    Node& watched = scene.CreateNode("watched", &parent);
    Node& sibling = scene.CreateNode("sibling", &parent);
    Node& elsewhere = scene.CreateNode("elsewhere");
    Counter counter;
    watched.AddPlacementWatcher(counter);

    // Counts the calls caused by one change alone by resetting the counter first.
    auto heardAfter = [&](auto change) {
        counter.heard = 0;
        change();
        return counter.heard;
    };
    // Placement changes are checked for at least one call, as a watcher may be told more than
    // once; the layer checks below demand exact counts.
    EXPECT_GE(heardAfter([&] { root.SetLocalPosition({1, 0, 0}); }), 1);
    EXPECT_GE(heardAfter([&] { parent.SetLocalRotation(Quaternion::Euler(0, 30, 0)); }), 1);
    EXPECT_GE(heardAfter([&] { watched.SetLocalScale({2, 2, 2}); }), 1);
    EXPECT_EQ(heardAfter([&] { watched.SetLayer(5); }), 1);
    EXPECT_EQ(heardAfter([&] { watched.SetLayer(5); }), 0) << "the same layer again";
    EXPECT_EQ(heardAfter([&] { parent.SetLayer(3); }), 0) << "layers are not inherited";
    EXPECT_EQ(heardAfter([&] { sibling.SetPosition({4, 0, 0}); }), 0);

    // Reparenting is reported even though this form of `SetParent` keeps the world placement, and
    // from here on the watcher follows the new chain of ancestors.
    EXPECT_GE(heardAfter([&] { parent.SetParent(&elsewhere); }), 1);
    EXPECT_GE(heardAfter([&] { elsewhere.SetPosition({0, 2, 0}); }), 1) << "the new ancestor";
    EXPECT_EQ(heardAfter([&] { root.SetPosition({0, 0, 9}); }), 0) << "no longer an ancestor";

    watched.RemovePlacementWatcher(counter);
    EXPECT_EQ(heardAfter([&] { elsewhere.SetPosition({0, 0, 0}); }), 0);
    EXPECT_EQ(heardAfter([&] { watched.SetLayer(6); }), 0);
}

TEST(PlacementWatcherTest, SettingPositionAndRotationTogetherEqualsTheTwoSettersAndTellsOnce) {
    Scene scene;
    Node& parent = scene.CreateNode("parent");
    // A moved, turned and scaled parent makes world and local values differ, so both routes have
    // to convert through it.
    parent.SetPosition({3, 1, -2});
    parent.SetEulerAngles({10, 70, 0});
    parent.SetLocalScale({2, 2, 2});
    Node& apart = scene.CreateNode("apart", &parent);
    Node& together = scene.CreateNode("together", &parent);
    Counter counter;
    // Attached after the set-up, so the count covers the combined call alone.
    together.AddPlacementWatcher(counter);

    const Vector3 position{5, -1, 4};
    const Quaternion rotation = Quaternion::Euler(0, 200, 30);
    apart.SetPosition(position);
    apart.SetRotation(rotation);
    together.SetPositionAndRotation(position, rotation);
    EXPECT_EQ(together.LocalPosition(), apart.LocalPosition());
    EXPECT_EQ(together.LocalRotation(), apart.LocalRotation());
    EXPECT_EQ(counter.heard, 1);
    // The counter is declared after the scene and so is destroyed before it; detaching first
    // leaves the node no watcher that is gone.
    together.RemovePlacementWatcher(counter);
}

}  // namespace
}  // namespace engine
