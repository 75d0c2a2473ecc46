// World placement through the hierarchy, and the shortcut taken under identity ancestors.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// A leaf one unit along x and turned a quarter about y, two levels down; each step changes an ancestor and the next
// one often puts it back, so that a remembered "all identity above" or a cached world matrix that went stale would
// show.
TEST(NodeTransformTest, WorldQueriesFollowAncestorsLeavingAndReturningToTheIdentity) {
    Scene scene;
    Node& root = scene.CreateNode("root");
    Node& mid = scene.CreateNode("mid", &root);
    Node& leaf = scene.CreateNode("leaf", &mid);
    Node& moved = scene.CreateNode("moved");
    moved.SetPosition({0, 0, 7});
    leaf.SetLocalPosition({1, 0, 0});
    leaf.SetLocalRotation(Quaternion::Euler(0, 90, 0));

    struct Step {
        const char* what;
        std::function<void()> change;
        Vector3 leafForwardPoint;  // the leaf's local (0, 0, 1) in the world
        float leafYaw;
    };
    const Step steps[] = {
        {"identity ancestors", [] {}, {2, 0, 0}, 90},
        {"root moved",
         [&] {
             root.SetLocalPosition({0, 3, 0});
         },
         {2, 3, 0},
         90},
        {"root back", [&] { root.SetLocalPosition({}); }, {2, 0, 0}, 90},
        {"mid turned", [&] { mid.SetLocalRotation(Quaternion::Euler(0, 90, 0)); }, {0, 0, -2}, 180},
        {"mid unturned", [&] { mid.SetLocalRotation(Quaternion::Identity()); }, {2, 0, 0}, 90},
        {"mid scaled",
         [&] {
             mid.SetLocalScale({2, 2, 2});
         },
         {4, 0, 0},
         90},
        {"mid unscaled", [&] { mid.SetLocalScale(Vector3::One()); }, {2, 0, 0}, 90},
        {"mid under a moved node", [&] { mid.SetParent(&moved, false); }, {2, 0, 7}, 90},
        {"mid back", [&] { mid.SetParent(&root, false); }, {2, 0, 0}, 90},
        {"root set in the world",
         [&] {
             root.SetPositionAndRotation({0, 0, 1}, Quaternion::Euler(0, 180, 0));
         },
         {-2, 0, 1},
         270},
    };
    // The cached world matrices, refreshed from the top as the renderer's walk does; the leaf's at the first step and
    // at every odd one (each a change the next step undoes), skipped in between as a node the walk does not reach
    // (inactive) while its ancestors change.
    const auto leafWorld = [&](bool visitLeaf) -> const Matrix4x4* {
        std::vector<const Node*> chain;
        for (const Node* n = mid.Parent(); n; n = n->Parent())
            chain.insert(chain.begin(), n);
        for (const Node* n : chain)
            n->WorldMatrixUnderFreshParent();
        mid.WorldMatrixUnderFreshParent();
        return visitLeaf ? &leaf.WorldMatrixUnderFreshParent() : nullptr;
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        step.change();
        if (const Matrix4x4* world = leafWorld(i == 0 || i % 2 == 1))
            ExpectNear(world->MultiplyPoint({0, 0, 1}), step.leafForwardPoint, step.what);
        ExpectNear(leaf.TransformPoint({0, 0, 1}), step.leafForwardPoint, step.what);
        ExpectNear(leaf.InverseTransformPoint(step.leafForwardPoint), {0, 0, 1}, step.what);
        EXPECT_NEAR(leaf.EulerAngles().y, step.leafYaw, 1e-3f) << step.what;
    }
}

// Identity levels only add or take away positive zeros; a negative zero offset is a placement of its own.
TEST(NodeTransformTest, TheIdentityShortcutKeepsTheSignsOfZeroTheWalkGives) {
    Scene scene;
    Node& root = scene.CreateNode("root");
    Node& child = scene.CreateNode("child", &root);
    EXPECT_FALSE(std::signbit(child.TransformPoint({-0.0f, 1, 2}).x));
    EXPECT_TRUE(std::signbit(child.InverseTransformPoint({-0.0f, 1, 2}).x));

    root.SetLocalPosition({-0.0f, 0, 0});
    child.SetLocalPosition({-0.0f, 0, 0});
    EXPECT_TRUE(std::signbit(child.TransformPoint({-0.0f, 1, 2}).x));
    EXPECT_FALSE(std::signbit(child.InverseTransformPoint({-0.0f, 1, 2}).x));
}

// Moving between parents at the identity and the scene's roots keeps the world placement with the bits the walk
// through the parents gives: leaving a parent adds its positive zero, entering one takes it away again.
TEST(NodeTransformTest, ReparentingBetweenIdentityParentsGivesTheBitsOfTheWalk) {
    Scene scene;
    Node& pool = scene.CreateNode("pool");
    Node& idle = scene.CreateNode("idle", &pool);
    Node& node = scene.CreateNode("node", &idle);
    node.SetLocalPosition({-0.0f, 1.5f, -2.25f});
    node.SetLocalRotation({-0.0f, 0.0f, 0.0f, 1.0f});
    node.SetLocalScale({0.26f, -0.0f, 3.0f});

    const Vector3 placed{0.0f, 1.5f, -2.25f};
    const Vector3 scaled{0.26f, 0.0f, 3.0f};
    node.SetParent(nullptr);
    EXPECT_FALSE(std::signbit(node.LocalPosition().x));
    EXPECT_EQ(node.LocalPosition(), placed);
    EXPECT_FALSE(std::signbit(node.LocalRotation().x));
    EXPECT_TRUE(std::signbit(node.LocalScale().y));
    EXPECT_EQ(node.LocalScale(), scaled);

    const Quaternion turned = Quaternion::Euler(0, 30, 0);
    node.SetLocalPosition({-0.0f, 1.5f, -2.25f});
    node.SetLocalRotation(turned);
    node.SetParent(&idle);
    EXPECT_TRUE(std::signbit(node.LocalPosition().x));
    EXPECT_EQ(node.LocalRotation(), turned);

    Node& moved = scene.CreateNode("moved");
    moved.SetPosition({0, 0, 7});
    moved.SetLocalScale({2, 2, 2});
    node.SetParent(&moved);
    ExpectNear(node.Position(), {0, 1.5f, -2.25f}, "under a moved parent");
    ExpectNear(node.LocalScale(), {0.13f, 0, 1.5f}, "under a scaled parent");
    node.SetParent(&idle);
    ExpectNear(node.LocalPosition(), {0, 1.5f, -2.25f}, "back under the identity");
    node.SetParent(nullptr, false);
    ExpectNear(node.LocalPosition(), {0, 1.5f, -2.25f}, "the local placement kept");
}

}  // namespace
}  // namespace engine
