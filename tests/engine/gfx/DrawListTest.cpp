// The draw list that follows its scene holds what a walk over the whole scene gathers, after every kind of change a
// frame makes: pooled nodes taken and put back, activation, new parents and sibling places, moves, looks, layers,
// components enabled, added and destroyed.
#include "engine/gfx/DrawList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImmediateGui.h"
#include "support/SameDraws.h"

namespace engine {
namespace {

// Checks a DrawList kept up to date through Gather against a second one rebuilt with GatherByWalk,
// which serves as the reference. The fixture lays out a small scene of visible items and pooled,
// hidden pieces; the long test runs one change per frame over it and compares the two lists after
// each. The remaining tests cover how following starts and ends: two lists on one scene, a list
// that outlives its scene, and a scene that outlives its list.
MaterialRef Paint(Color color) {
    return std::make_shared<const Material>(Material{"paint", color, {}});
}

// A node with a renderer of `pieces` unit boxes side by side.
MeshRenderer& Boxes(Node& node, int pieces, Color color) {
    MeshRenderer& renderer = node.AddComponent<MeshRenderer>();
    std::vector<MeshPart> parts(static_cast<size_t>(pieces));
    // Offsets grow by 1.5, so three pieces sit at x = 0, 1.5 and 3 and differ in their transforms.
    for (size_t i = 0; i < parts.size(); ++i)
        parts[i].offset = {static_cast<float>(i) * 1.5f, 0.0f, 0.0f};
    renderer.SetParts(std::move(parts));
    const MaterialRef paint = Paint(color);
    renderer.SetSharedMaterials({&paint, 1});
    return renderer;
}

// A world of renderers under a moving parent, a pool of inactive pieces with their model one level down, a camera
// and an overlay, as a game lays them out.
class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        Node& eye = scene.CreateNode("Camera");
        eye.AddComponent<Camera>();
        world = &scene.CreateNode("World");
        world->SetPosition({1.0f, 2.0f, 3.0f});
        // Items have 1, 2, 1 and 2 parts and turn by 0, 30, 60 and 90 degrees, so a mixed-up order
        // or a stale transform shows in the comparison.
        for (int i = 0; i < 4; ++i) {
            Node& item = scene.CreateNode("Item" + std::to_string(i), world);
            item.SetLocalPosition({static_cast<float>(i), 0.5f, 0.0f});
            item.SetLocalEulerAngles({0.0f, 30.0f * static_cast<float>(i), 0.0f});
            Boxes(item, 1 + i % 2, {0.2f * static_cast<float>(i), 0.5f, 0.5f, 1.0f});
            items.push_back(&item);
        }
        pool = &scene.CreateNode("Pool");
        pool->SetActive(false);
        for (int i = 0; i < 4; ++i) {
            Node& pooled = scene.CreateNode("Bullet" + std::to_string(i), pool);
            Node& model = scene.CreateNode("Model", &pooled);
            model.SetLocalScale({0.5f, 0.5f, 0.5f});
            // Bullets 1 and 3 are see-through and bullets 0 and 2 opaque, so pieces of both sorts
            // are taken from the pool.
            Boxes(model, 1, {1.0f, 0.8f, 0.1f, i % 2 ? 0.5f : 1.0f});
            pooled.SetActive(false);
            // One trip out to the roots and back, so each piece has already changed parents before
            // a list first gathers the scene.
            pooled.SetParent(nullptr);
            pooled.SetParent(pool);
            bullets.push_back(&pooled);
        }
        scene.CreateNode("Gui").AddComponent<ImmediateGui>();
    }

    // Takes a pooled piece to the roots at `at`, as a pool hands one out.
    void Take(Node& pooled, Vector3 at) {
        // The piece becomes a root first, so the position set next is not relative to the pool,
        // and it is activated last, already in place.
        pooled.SetParent(nullptr);
        pooled.SetPosition(at);
        pooled.SetActive(true);
    }
    void PutBack(Node& pooled) {
        pooled.SetActive(false);
        pooled.SetParent(pool);
    }

    Scene scene;
    Node* world = nullptr;
    Node* pool = nullptr;
    std::vector<Node*> items;
    std::vector<Node*> bullets;
};

TEST_F(DrawListTest, TheFollowedListHoldsWhatAWalkGathersAfterEveryChange) {
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on one another and their order matters: a piece must have been taken before
    // an item can hang under it, and items[1] is not touched again once it is destroyed.
    const std::vector<Step> steps = {
        {"nothing changes", [] {}},
        {"a pooled piece is taken", [&] { Take(*bullets[0], {0.0f, 1.0f, 5.0f}); }},
        {"two are taken in one frame",
         [&] {
             // The pieces are taken out of pool order, 2 before 1, so the order of the roots
             // differs from the order of creation.
             Take(*bullets[2], {1.0f, 1.0f, 5.0f});
             Take(*bullets[1], {2.0f, 1.0f, 5.0f});
         }},
        {"the first taken goes back, and flies on", [&] {
             // One piece disappears and another moves within the same frame, so the list has to
             // handle a removal and a new transform together.
             PutBack(*bullets[0]);
             bullets[2]->SetPosition({1.0f, 1.5f, 6.0f});
         }},
        {"it is taken again at once", [&] { Take(*bullets[0], {3.0f, 1.0f, 5.0f}); }},
        {"put back and taken in the same frame",
         [&] {
             // The same pieces are shown before and after this frame, but this one has moved and
             // may have a new place among the roots.
             PutBack(*bullets[1]);
             Take(*bullets[1], {4.0f, 1.0f, 5.0f});
         }},
        {"the world's parent moves and turns",
         [&] {
             // Just the parent is changed, yet the world transforms of the items under it change
             // too.
             world->SetPosition({-2.0f, 0.0f, 1.0f});
             world->SetRotation(Quaternion::Euler({0.0f, 45.0f, 0.0f}));
         }},
        {"an item in the middle is deactivated", [&] { items[1]->SetActive(false); }},
        {"and comes back", [&] { items[1]->SetActive(true); }},
        {"an item moves first among its siblings", [&] { items[2]->SetAsFirstSibling(); }},
        {"an item moves under another", [&] { items[3]->SetParent(items[0]); }},
        {"and under a taken piece, keeping its place in the world", [&] { items[3]->SetParent(bullets[2]); }},
        {"the world moves to the last root", [&] { world->SetParent(bullets[0]); }},
        {"and back", [&] { world->SetParent(nullptr); }},
        {"a renderer is disabled", [&] { items[0]->GetComponent<MeshRenderer>()->SetEnabled(false); }},
        {"and enabled", [&] { items[0]->GetComponent<MeshRenderer>()->SetEnabled(true); }},
        {"a material turns see-through",
         [&] { items[2]->GetComponent<MeshRenderer>()->FillSharedMaterials(Paint({0.1f, 0.9f, 0.1f, 0.4f})); }},
        {"a renderer gets more parts",
         [&] { items[2]->GetComponent<MeshRenderer>()->SetParts({MeshPart{}, MeshPart{}, MeshPart{}}); }},
        {"a layer changes", [&] { items[0]->SetLayer(5); }},
        {"a second renderer joins a node that has children", [&] { Boxes(*items[0], 2, {0.9f, 0.1f, 0.1f, 1.0f}); }},
        {"a renderer joins the pool's own node, shown", [&] {
             // The renderer is added while the pool is inactive and shown afterwards. The piece
             // still in the pool is inactive itself, so it stays hidden.
             Boxes(*pool, 1, {0.5f, 0.5f, 0.5f, 1.0f});
             pool->SetActive(true);
         }},
        {"a moved node is destroyed",
         [&] {
             // The node is changed and destroyed in the same frame, so a noted move must not lead
             // the list back to a node that is gone.
             items[1]->SetPosition({9.0f, 9.0f, 9.0f});
             scene.Destroy(*items[1]);
         }},
        {"a camera joins", [&] { items[0]->AddComponent<Camera>().depth = -1.0f; }},
        {"the pool is hidden again", [&] { pool->SetActive(false); }},
    };
    // Both lists live through all the steps. For the followed one that is the point: it carries
    // its state from frame to frame, and an error left by one change can show up in a later one.
    DrawList followed, walked;
    for (const Step& step : steps) {
        step.change();
        scene.Tick(1.0f / 60.0f);
        followed.Gather(scene);
        walked.GatherByWalk(scene);
        // Stops at the first difference, since later steps start from the same state, and names
        // the step that led to it.
        ASSERT_TRUE(testsupport::SameDraws(followed, walked)) << "after: " << step.what;
    }
    // Guards against two lists that agree because both are nearly empty. The shown parts are three
    // on items[0], three on items[2], two on items[3] and one on each of three taken pieces, 11 in
    // all.
    EXPECT_GT(followed.PartCount(), 8u);
    EXPECT_EQ(followed.Cameras().size(), 2u);
}

TEST_F(DrawListTest, TwoListsFollowingOneSceneInTurnBothHoldWhatAWalkGathers) {
    DrawList first, second, walked;
    for (int frame = 0; frame < 4; ++frame) {
        Take(*bullets[static_cast<size_t>(frame)], {static_cast<float>(frame), 0.0f, 0.0f});
        world->SetPosition({0.0f, static_cast<float>(frame), 0.0f});
        walked.GatherByWalk(scene);
        // The lists alternate, so each misses a frame: at frame 2 the first list must also pick up
        // the piece and the move from frame 1, which the second list has gathered already.
        DrawList& list = frame % 2 ? second : first;
        list.Gather(scene);
        ASSERT_TRUE(testsupport::SameDraws(list, walked)) << "frame " << frame;
    }
}

TEST(DrawListSceneTest, AListOutlivesTheSceneItFollowed) {
    // Declared outside the block so that the scene is destroyed first, while the list is still
    // following it.
    DrawList list;
    {
        Scene scene;
        Boxes(scene.CreateNode("Box"), 1, Color::White());
        list.Gather(scene);
        EXPECT_EQ(list.PartCount(), 1u);
    }
    Scene next;
    list.Gather(next);
    // The box of the destroyed scene must not linger in the list once it gathers an empty one.
    EXPECT_EQ(list.PartCount(), 0u);
}

TEST(DrawListSceneTest, ASceneGoesOnAfterTheListThatFollowedItStops) {
    Scene scene;
    Node& box = scene.CreateNode("Box");
    MeshRenderer& renderer = Boxes(box, 1, Color::White());
    // Two ways to stop following: in round 0 the list is destroyed while it follows, in round 1 it
    // switches to a walk first.
    for (int frame = 0; frame < 2; ++frame) {
        DrawList list;
        list.Gather(scene);
        box.SetPosition({1.0f, 0.0f, 0.0f});
        list.Gather(scene);
        // Following stops with the list, or when a walk takes its place.
        if (frame == 1) list.GatherByWalk(scene);
    }
    // These changes come after both lists are gone, so the scene must no longer report to either
    // of them.
    box.SetPosition({2.0f, 0.0f, 0.0f});
    renderer.FillSharedMaterials(Paint({1.0f, 0.0f, 0.0f, 1.0f}));
    scene.Tick(1.0f / 60.0f);
    DrawList walked;
    walked.GatherByWalk(scene);
    ASSERT_EQ(walked.PartCount(), 1u);
    // White has green 1 and the new paint has green 0, so this shows that the late change of
    // material reached the scene.
    EXPECT_EQ(testsupport::PartsOf(walked)[0].color.g, 0.0f);
}

}  // namespace
}  // namespace engine
