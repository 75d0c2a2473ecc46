/*
 * Checks the scene's frame loop and node tree. Most lifecycle tests attach a `Probe`, whose
 * callbacks append to a shared journal, then tick the scene and compare the journal with the
 * expected order. Activation and adding a component act at once, while destruction waits for the
 * end of a frame. The remaining tests cover lookups, sibling order, reparenting and fixed steps.
 */
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Time.h"

namespace engine {
namespace {

// Shared by the tests in this file; `SetUp` empties it, and tests clear it again to look at a
// single frame.
std::vector<std::string> journal;

// Writes every lifecycle call into the journal as "<tag>.<step>".
class Probe : public Component {
public:
    explicit Probe(std::string t) : tag(std::move(t)) {}
    void Awake() override { journal.push_back(tag + ".Awake"); }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    void Update() override { journal.push_back(tag + ".Update"); }
    void LateUpdate() override { journal.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
    std::string tag;
};

class Quiet : public Component {};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Scene scene;
};

using Journal = std::vector<std::string>;

TEST_F(SceneTest, LifecycleRunsInFrameOrderAndCreationOrder) {
    Node& a = scene.CreateNode("a");
    Node& b = scene.CreateNode("b");
    // The component on b is added first although node a is older, which shows that the order
    // follows the creation of components, not of nodes.
    b.AddComponent<Probe>("b");
    a.AddComponent<Probe>("a");
    EXPECT_EQ(journal, (Journal{"b.Awake", "b.OnEnable", "a.Awake", "a.OnEnable"}));
    journal.clear();
    scene.Tick(0.1f);
    // Each step runs for both components before the next step begins, so b does not update until a
    // has started.
    EXPECT_EQ(journal, (Journal{"b.Start", "a.Start", "b.Update", "a.Update", "b.LateUpdate", "a.LateUpdate"}));
    journal.clear();
    scene.Tick(0.1f);
    EXPECT_EQ(journal, (Journal{"b.Update", "a.Update", "b.LateUpdate", "a.LateUpdate"}));
}

TEST_F(SceneTest, CreationStepWaitsForTheNodeToBecomeActive) {
    Node& parent = scene.CreateNode("parent");
    // An inactive ancestor is enough to hold back `Awake`, although the child itself was never
    // deactivated.
    parent.SetActive(false);
    Node& child = scene.CreateNode("child", &parent);
    Probe& probe = child.AddComponent<Probe>("c");
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    scene.Tick(0.1f);
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable"}));
    // Enabling again repeats `OnEnable` but not `Awake`, which ran once on the first activation.
    // No tick follows, so no `Start` appears.
    probe.SetEnabled(false);
    probe.SetEnabled(true);
    parent.SetActive(false);
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable", "c.OnDisable"}));
}

TEST_F(SceneTest, ADisabledComponentStartsOnlyOnceEnabled) {
    Node& n = scene.CreateNode("n");
    Probe& probe = n.AddComponent<Probe>("p");
    probe.SetEnabled(false);
    scene.Tick(0.1f);
    EXPECT_FALSE(probe.IsStarted());
    // The pending `Start` runs in the next tick, ahead of that tick's first `Update`.
    probe.SetEnabled(true);
    journal.clear();
    scene.Tick(0.1f);
    EXPECT_EQ(journal, (Journal{"p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(SceneTest, DestructionWaitsForTheEndOfTheFrameAndClearsReferences) {
    Node& n = scene.CreateNode("n");
    Node& child = scene.CreateNode("child", &n);
    child.AddComponent<Probe>("c");
    Ref<Node> ref(&child);
    // Uses up `Start`, so that the journal below holds just the final frame.
    scene.Tick(0.1f);
    journal.clear();
    scene.Destroy(n);
    EXPECT_TRUE(ref);
    scene.Tick(0.1f);
    // The doomed child still gets a full frame, then is disabled and destroyed along with its
    // parent; the reference turns false at that point.
    EXPECT_EQ(journal, (Journal{"c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(SceneTest, ComponentsAddedDuringAFrameUpdateFromTheNext) {
    struct Spawner : Component {
        void Update() override {
            // Adding the component wakes and enables it at once, in the middle of the update pass.
            // `Start` and the updates wait for the next tick, and the flag keeps this to a single
            // probe.
            if (!spawned) GetNode().AddComponent<Probe>("late");
            spawned = true;
        }
        bool spawned = false;
    };
    scene.CreateNode("n").AddComponent<Spawner>();
    scene.Tick(0.1f);
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable"}));
    journal.clear();
    scene.Tick(0.1f);
    EXPECT_EQ(journal, (Journal{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(SceneTest, UnloadKeepsOnlyNodesKeptAcrossLoads) {
    Node& kept = scene.CreateNode("manager");
    scene.CreateNode("level");
    scene.KeepAcrossLoads(kept);
    scene.UnloadScene();
    // The unload is checked after a tick, when pending destruction has been carried out.
    scene.Tick(0.1f);
    ASSERT_EQ(scene.Roots().size(), 1u);
    EXPECT_EQ(scene.Roots()[0]->Name(), "manager");
}

TEST_F(SceneTest, FindsNodesAndComponentsByNamePathAndType) {
    Node& root = scene.CreateNode("UI");
    Node& panel = scene.CreateNode("Panel", &root);
    Node& button = scene.CreateNode("btnClose", &panel);
    button.AddComponent<Quiet>();
    // A node resolves a path below itself, without its own name, while the scene accepts a bare
    // name at some depth or a path that starts at a root.
    EXPECT_EQ(root.Find("Panel/btnClose"), &button);
    EXPECT_EQ(root.Find("Panel/missing"), nullptr);
    EXPECT_EQ(scene.Find("btnClose"), &button);
    EXPECT_EQ(scene.Find("UI/Panel/btnClose"), &button);
    EXPECT_EQ(root.GetComponentInChildren<Quiet>(), button.GetComponent<Quiet>());
    // The search through the parents begins at the node itself.
    EXPECT_EQ(button.GetComponentInParent<Quiet>(), button.GetComponent<Quiet>());
    panel.SetActive(false);
    // With the panel inactive, the scene's search passes over the button, but a path from a node
    // still finds it. Component searches skip inactive nodes unless passed true.
    EXPECT_EQ(scene.Find("btnClose"), nullptr);
    EXPECT_EQ(root.Find("Panel/btnClose"), &button);
    EXPECT_EQ(root.GetComponentInChildren<Quiet>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Quiet>(true), nullptr);
    EXPECT_EQ(scene.FindComponent<Quiet>(), nullptr);
    EXPECT_NE(scene.FindComponent<Quiet>(true), nullptr);
}

TEST_F(SceneTest, ComponentLookupsFollowAddsAndDestroys) {
    Node& n = scene.CreateNode("n");
    // Asked before the node has a component, so a remembered "none" would have to be dropped when
    // the probe is added.
    EXPECT_EQ(n.GetComponent<Probe>(), nullptr);
    Probe& first = n.AddComponent<Probe>("a");
    // Asking for the base class gives the earliest component still on the node.
    EXPECT_EQ(n.GetComponent<Component>(), &first);
    EXPECT_EQ(n.GetComponent<Probe>(), &first);
    scene.Destroy(first);
    n.AddComponent<Quiet>();
    EXPECT_EQ(n.GetComponent<Probe>(), &first);  // destruction waits for the end of the frame
    // `first` refers to a destroyed component from here on, so it is not used again.
    scene.Tick(0.1f);
    EXPECT_EQ(n.GetComponent<Probe>(), nullptr);
    EXPECT_NE(n.GetComponent<Component>(), nullptr);
    Probe& second = n.AddComponent<Probe>("b");
    EXPECT_EQ(n.GetComponent<Probe>(), &second);
    // Three types asked in turn outlast the remembered lookups; every answer stays right.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(n.GetComponent<Probe>(), &second);
        EXPECT_NE(n.GetComponent<Quiet>(), nullptr);
        EXPECT_NE(n.GetComponent<Component>(), nullptr);
    }
    scene.Destroy(second);
    scene.Tick(0.1f);
    EXPECT_EQ(n.GetComponent<Probe>(), nullptr);
}

// Members that left, came back and newcomers of the same frame all update in creation order on the next one.
TEST_F(SceneTest, UpdatesKeepCreationOrderThroughLeavesAndJoins) {
    std::vector<Node*> nodes;
    for (const char* tag : {"a", "b", "c", "d"}) {
        nodes.push_back(&scene.CreateNode(tag));
        nodes.back()->AddComponent<Probe>(tag);
    }
    scene.Tick(0.1f);
    nodes[1]->SetActive(false);
    nodes[3]->SetActive(false);
    scene.Tick(0.1f);
    // d returns before e is created and b returns after it, so appending on arrival would give c,
    // d, e, b instead of the creation order b, c, d, e.
    nodes[3]->SetActive(true);
    nodes[0]->SetActive(false);
    scene.CreateNode("e").AddComponent<Probe>("e");
    nodes[1]->SetActive(true);
    scene.Tick(0.1f);
    journal.clear();
    scene.Tick(0.1f);
    Journal updates;
    // The dot matters: without it the `LateUpdate` entries would match as well.
    for (const std::string& entry : journal)
        if (entry.ends_with(".Update")) updates.push_back(entry);
    EXPECT_EQ(updates, (Journal{"b.Update", "c.Update", "d.Update", "e.Update"}));
}

TEST_F(SceneTest, SiblingIndexReordersChildren) {
    Node& p = scene.CreateNode("p");
    Node& a = scene.CreateNode("a", &p);
    Node& b = scene.CreateNode("b", &p);
    Node& c = scene.CreateNode("c", &p);
    // The order becomes c, a, b; moving a to the end then gives c, b, a, which leaves b at index
    // 1.
    c.SetAsFirstSibling();
    EXPECT_EQ(p.GetChild(0), &c);
    EXPECT_EQ(p.GetChild(1), &a);
    a.SetAsLastSibling();
    EXPECT_EQ(p.GetChild(2), &a);
    EXPECT_EQ(b.GetSiblingIndex(), 1);
}

TEST_F(SceneTest, ReparentingKeepsWorldPlacementUnlessAskedNotTo) {
    Node& parent = scene.CreateNode("parent");
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Node& child = scene.CreateNode("child");
    child.SetPosition({10, 0, 2});
    child.SetParent(&parent);
    const Vector3 world = child.Position();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.z, 2, 1e-5);
    const Vector3 local = child.LocalPosition();
    // The world offset from the parent is (0, 0, 2); undoing the turn gives (-2, 0, 0), and
    // dividing by the scale of 2 leaves -1. The same division makes the local scale 0.5.
    EXPECT_NEAR(local.x, -1, 1e-5);  // +z in the world is -x in a frame turned 90 degrees about y
    EXPECT_NEAR(local.z, 0, 1e-5);
    EXPECT_NEAR(child.LocalScale().x, 0.5f, 1e-6);
    Node& other = scene.CreateNode("other");
    // Passing false keeps the local values. The new parent stands at the origin unturned, so the
    // local x of -1 becomes the world x.
    child.SetParent(&other, false);
    EXPECT_NEAR(child.Position().x, -1, 1e-5);
}

TEST_F(SceneTest, DisableActionsRunOnceOnTheNextDisable) {
    Node& n = scene.CreateNode("n");
    int calls = 0;
    // The action is used up by the first disable; the second one finds nothing left to call.
    n.CallOnNextDisable([&] { ++calls; });
    n.SetActive(false);
    n.SetActive(true);
    n.SetActive(false);
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneTest, FixedStepsFollowTheAccumulatedScaledTime) {
    struct Physics : Component {
        void FixedUpdate() override { ++steps; }
        int steps = 0;
    };
    Physics& p = scene.CreateNode("n").AddComponent<Physics>();
    // The counts fit a fixed step of 0.02: 0.05 holds two steps and leaves 0.01, which with the
    // next 0.05 makes 0.06, three more steps. At time scale zero nothing accumulates.
    scene.Tick(0.05f);
    EXPECT_EQ(p.steps, 2);
    scene.Tick(0.05f);
    EXPECT_EQ(p.steps, 5);
    Time::SetTimeScale(0.0f);
    scene.Tick(0.05f);
    EXPECT_EQ(p.steps, 5);
}

}  // namespace
}  // namespace engine
