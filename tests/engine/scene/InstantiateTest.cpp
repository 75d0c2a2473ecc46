/*
 * Checks that `Instantiate` copies a node tree with its settings and its copyable components.
 * References that point inside the original tree must end up at the matching copies, while
 * references to nodes outside keep their target. The `Holder` component records in a shared
 * journal whether that retargeting was finished when its `Awake` ran, and `Gatherer` makes the
 * references harder to follow by moving them during the copy.
 */
#include "engine/scene/Instantiate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/scene/Copyable.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {

// Shared by the tests and cleared in `SetUp`; a test that wakes components while building its
// original clears it again before copying.
std::vector<std::string> journal;

const Node& RootOf(const Node& node) {
    const Node* at = &node;
    while (at->Parent())
        at = at->Parent();
    return *at;
}

// Holds references into and out of its tree; its creation step notes whether `inner` is in its own tree by then.
class Holder : public Component {
public:
    ENGINE_COPYABLE(Holder)
    int value = 0;
    Ref<Node> inner;
    Ref<Node> outer;
    std::vector<Ref<Holder>> peers;

    void Awake() override {
        // Comparing roots tells a copy's reference from one still aimed at the original, provided
        // the original and the copy hang under different roots. A null `inner` gives the plain
        // entry.
        const bool own = inner && &RootOf(*inner) == &RootOf(GetNode());
        journal.push_back(GetNode().Name() + (own ? ".Awake inner in own tree" : ".Awake"));
    }
};

class Unlisted : public Component {};
// Inherits from a copyable class without opting in itself. Copying it through its base would
// produce a plain `Holder`, so it has to be refused.
class SubHolder : public Holder {};

// Copies its references one at a time, so the copies move while the vector grows and temporaries come and go.
class Gatherer : public Component {
public:
    ENGINE_COPYABLE(Gatherer)
    Gatherer() = default;
    Gatherer(const Gatherer& other) : Component(other) {
        for (const Ref<Node>& target : other.targets) {
            // A short-lived reference to the same target: it is gone by the end of the pass, so
            // retargeting must not touch the place where it stood.
            const Ref<Node> passing = target;
            targets.push_back(passing);
        }
    }
    std::vector<Ref<Node>> targets;
};

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Scene scene;
};

TEST_F(InstantiateTest, CopiesTheTreeAndPointsInnerReferencesAtTheCopies) {
    Node& sun = scene.CreateNode("sun");
    Holder& sunHolder = sun.AddComponent<Holder>();
    // The original stands under "world" and the copy will stand under "street", so the root
    // comparison in `Awake` can tell the two trees apart.
    Node& house = scene.CreateNode("house", &scene.CreateNode("world"));
    house.SetLayer(3);
    house.SetLocalPosition({1, 2, 3});
    house.SetLocalEulerAngles({0, 45, 0});
    house.SetLocalScale({2, 2, 2});
    Node& roof = scene.CreateNode("roof", &house);
    scene.CreateNode("door", &house).SetActive(false);
    Holder& houseHolder = house.AddComponent<Holder>();
    Holder& roofHolder = roof.AddComponent<Holder>();
    houseHolder.value = 7;
    houseHolder.inner = &roof;
    houseHolder.outer = &sun;
    houseHolder.peers = {&roofHolder, &sunHolder};
    roofHolder.inner = &house;
    Button& bell = house.AddComponent<Button>();
    bell.SetInteractable(false);
    bell.AddListener([] {});
    bell.SetEnabled(false);
    // The originals woke as their components were added, before `inner` was set; those entries are
    // dropped here.
    journal.clear();

    Node& street = scene.CreateNode("street");
    Node& copy = Instantiate(house, &street);
    // Parent before child, and both copies already see their references retargeted. This rules out
    // waking each node as soon as it is copied, since the house refers to the roof below it.
    EXPECT_EQ(journal, (std::vector<std::string>{"house.Awake inner in own tree", "roof.Awake inner in own tree"}));
    EXPECT_EQ(copy.Parent(), &street);
    EXPECT_EQ(copy.Name(), "house");
    EXPECT_EQ(copy.Layer(), 3);
    EXPECT_EQ(copy.LocalPosition(), house.LocalPosition());
    EXPECT_EQ(copy.LocalRotation(), house.LocalRotation());
    EXPECT_EQ(copy.LocalScale(), house.LocalScale());
    ASSERT_EQ(copy.ChildCount(), 2u);
    Node& roofCopy = *copy.GetChild(0);
    EXPECT_EQ(roofCopy.Name(), "roof");
    EXPECT_EQ(copy.GetChild(1)->Name(), "door");
    EXPECT_FALSE(copy.GetChild(1)->ActiveSelf());

    const Holder& holderCopy = *copy.GetComponent<Holder>();
    EXPECT_EQ(holderCopy.value, 7);
    EXPECT_EQ(holderCopy.inner.Get(), &roofCopy);
    EXPECT_EQ(holderCopy.outer.Get(), &sun);
    ASSERT_EQ(holderCopy.peers.size(), 2u);
    // Retargeting also reaches references to components and those held in a vector: the first peer
    // lies inside the tree and changes, the second lies outside and stays.
    EXPECT_EQ(holderCopy.peers[0].Get(), roofCopy.GetComponent<Holder>());
    EXPECT_EQ(holderCopy.peers[1].Get(), &sunHolder);
    EXPECT_EQ(roofCopy.GetComponent<Holder>()->inner.Get(), &copy);
    // The original's own references are left as they were.
    EXPECT_EQ(houseHolder.inner.Get(), &roof);

    const Button& bellCopy = *copy.GetComponent<Button>();
    EXPECT_FALSE(bellCopy.Interactable());
    EXPECT_FALSE(bellCopy.Enabled());
    // The button's interactable and enabled states are copied, but its listeners are not.
    EXPECT_EQ(bellCopy.ListenerCount(), 0u);
}

TEST_F(InstantiateTest, AnInactiveOriginalGivesAnInactiveCopyThatWakesWhenActivated) {
    Node& templateNode = scene.CreateNode("unit");
    // Deactivated before the component is added, so the original never wakes and the journal holds
    // entries of the copy alone.
    templateNode.SetActive(false);
    Holder& holder = templateNode.AddComponent<Holder>();
    holder.inner = &scene.CreateNode("gun", &templateNode);
    Node& copy = Instantiate(templateNode);
    EXPECT_EQ(copy.Parent(), nullptr);
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_TRUE(journal.empty());
    copy.SetActive(true);
    EXPECT_EQ(journal, std::vector<std::string>{"unit.Awake inner in own tree"});
}

TEST_F(InstantiateTest, ACopyMadeUnderItsOriginalHoldsOnlyTheOriginalTree) {
    Node& house = scene.CreateNode("house");
    scene.CreateNode("roof", &house);
    // The copy becomes a child of the node being copied. It must not be picked up as part of the
    // original, or it would contain a copy of itself.
    Node& copy = Instantiate(house, &house);
    ASSERT_EQ(house.ChildCount(), 2u);
    EXPECT_EQ(house.GetChild(1), &copy);
    ASSERT_EQ(copy.ChildCount(), 1u);
    EXPECT_EQ(copy.GetChild(0)->Name(), "roof");
}

TEST_F(InstantiateTest, ComponentsThatDoNotOptInAreLeftOutRatherThanCutDown) {
    LogCapture capture;
    Node& original = scene.CreateNode("original");
    original.AddComponent<Unlisted>();
    original.AddComponent<SubHolder>();
    Node& copy = Instantiate(original);
    EXPECT_TRUE(copy.Components().empty());
    const std::vector<std::string> errors = capture.Messages(LogLevel::Error);
    // One error for each refused component, naming the node it was left out of; the node itself is
    // still copied.
    ASSERT_EQ(errors.size(), 2u);
    for (const std::string& error : errors)
        EXPECT_NE(error.find("a component of node \"original\""), std::string::npos) << error;
}

TEST_F(InstantiateTest, ReferencesThatMoveDuringTheCopyAreRetargetedWhereTheyEndUp) {
    Node& original = scene.CreateNode("rack");
    Gatherer& gatherer = original.AddComponent<Gatherer>();
    // Nine targets make the copied vector outgrow its storage along the way, so earlier references
    // change address before the copy is complete.
    for (int i = 0; i < 9; ++i)
        gatherer.targets.emplace_back(&scene.CreateNode("slot" + std::to_string(i), &original));
    Node& copy = Instantiate(original);
    const Gatherer& copied = *copy.GetComponent<Gatherer>();
    ASSERT_EQ(copied.targets.size(), 9u);
    for (size_t i = 0; i < copied.targets.size(); ++i)
        EXPECT_EQ(copied.targets[i].Get(), copy.GetChild(i)) << i;
}

}  // namespace
}  // namespace engine
