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

// The world queries against the level-by-level walk written out here, to the bit, on a chain that mixes identity
// nodes above, between and below turned, moved and scaled ones (signed zeros and a turn that compares equal to the
// identity included), so that a query stopping early at an identity node, or late above the outermost moved one,
// shows.
TEST(NodeTransformTest, WorldQueriesGiveTheBitsOfTheWalkThroughEveryLevel) {
    struct Walk {
        static bool Identity(const Node* n) {
            for (; n; n = n->Parent())
                if (!n->AtIdentity()) return false;
            return true;
        }
        static Vector3 Point(const Node& n, Vector3 local) {
            if (Identity(&n)) return Vector3::Zero() + local;
            // A scale of one and a turn by the identity leave the point as it is.
            const Vector3 scaled = Vector3::Scale(n.LocalScale(), local);
            const bool turns = n.LocalRotation() != Quaternion::Identity();
            const Vector3 own = n.LocalPosition() + (turns ? n.LocalRotation() * scaled : scaled);
            return n.Parent() ? Point(*n.Parent(), own) : own;
        }
        static Quaternion Rotation(const Node& n) {
            if (!n.Parent()) return n.LocalRotation();
            const bool turnsNothing = n.LocalRotation() == Quaternion::Identity();
            if (Identity(n.Parent())) return turnsNothing ? Quaternion::Identity() : n.LocalRotation();
            const Quaternion above = Rotation(*n.Parent());
            if (turnsNothing) return above;
            return above == Quaternion::Identity() ? n.LocalRotation() : above * n.LocalRotation();
        }
    };
    const auto bits = [](Vector3 v) { return std::vector<float>{v.x, v.y, v.z}; };
    const auto sameBits = [](Quaternion a, Quaternion b) {
        return std::signbit(a.x) == std::signbit(b.x) && std::signbit(a.y) == std::signbit(b.y) &&
               std::signbit(a.z) == std::signbit(b.z) && a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    };

    Scene scene;
    Node& top = scene.CreateNode("top");
    Node& turned = scene.CreateNode("turned", &top);
    Node& between = scene.CreateNode("between", &turned);
    Node& moved = scene.CreateNode("moved", &between);
    Node& still = scene.CreateNode("still", &moved);
    Node& leaf = scene.CreateNode("leaf", &still);
    turned.SetLocalRotation(Quaternion::Euler(0, 37, 0));
    moved.SetLocalPosition({-0.0f, 2.5f, -1.25f});
    moved.SetLocalScale({1.5f, 1, 0.5f});
    leaf.SetLocalRotation({-0.0f, 0.0f, -0.0f, 1.0f});

    const Vector3 point{-0.0f, 0.75f, 3.0f};
    for (const Node* n : {&top, &turned, &between, &moved, &still, &leaf}) {
        const std::vector<float> expected = bits(Walk::Point(*n, point));
        const std::vector<float> actual = bits(n->TransformPoint(point));
        for (size_t i = 0; i < 3; ++i)
            EXPECT_TRUE(expected[i] == actual[i] && std::signbit(expected[i]) == std::signbit(actual[i]))
                << n->Name() << " coordinate " << i;
        ExpectNear(n->TransformPoint(n->InverseTransformPoint(point)), point, n->Name().c_str());
        EXPECT_TRUE(sameBits(n->Rotation(), Walk::Rotation(*n))) << n->Name();
    }

    // Placing the leaf in the world and reading it back through the chain.
    leaf.SetPositionAndRotation({4, 0.5f, -2}, Quaternion::Euler(0, 80, 0));
    ExpectNear(leaf.Position(), {4, 0.5f, -2}, "placed leaf");
    EXPECT_NEAR(leaf.EulerAngles().y, 80.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
