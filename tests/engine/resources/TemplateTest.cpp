/*
 * Builds node trees from template files under the test asset root and checks the result, the order
 * of waking and the errors of bad templates. Instantiate reads a template, creates its nodes and
 * components, has each component read its fields, binds the references between them and then wakes
 * the tree. The Panel component records its waking in a journal shared by the whole file, so a
 * test can compare the order and see that a failed build woke nothing.
 */
#include "engine/resources/Template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "tests/assets/TestAssets.h"
#include "tests/engine/math/ExpectVector.h"

namespace engine {
namespace {

// Shared by all panels and tests, so SetUp clears it and a test that builds repeatedly clears it
// before each build.
std::vector<std::string> journal;

// Writes its creation steps into the journal, noting whether its references were already bound then.
class Panel : public Component {
public:
    std::string tag;
    int count = 0;
    Ref<Button> close;
    std::vector<Ref<Node>> marks;
    Ref<Panel> peer;

    // Set to make every panel refuse its tag.
    static inline bool refuseTags = false;

    void ReadFields(const FieldReader& fields) override {
        fields.Get("tag", tag);
        // The tag itself was read without trouble; the error is added by hand, to see where a
        // component's own complaint is placed.
        if (refuseTags) fields.Field("tag").Error("is refused");
        fields.Optional("count", count, 1);
        fields.Optional("close", close, {});
        fields.Optional("marks", marks, {});
        fields.Optional("peer", peer, {});
    }
    // Tests `peer` at the moment of waking, so a reference bound any later would leave " with
    // peer" out of the journal.
    void Awake() override { journal.push_back(tag + ".Awake" + (peer ? " with peer" : "")); }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
};

// The asset root, the registered class and refuseTags outlive a test, unlike the scene. TearDown
// resets the root and refuseTags so that no later test inherits them.
class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        Resources::SetRoot(TestAssetRoot());
        // Templates name a component's class by this string, so it must be registered before the
        // first Instantiate.
        ComponentRegistry::Register<Panel>("Panel");
    }
    void TearDown() override {
        Resources::SetRoot({});
        Panel::refuseTags = false;
    }
    Scene scene;
};

// The first build reads the asset; the later ones follow what it read, and come out the same, each bound to itself.
TEST_F(TemplateTest, BuildsTheTreeBindsItsReferencesAndOnlyThenWakesIt) {
    Node& parent = scene.CreateNode("Canvas");
    std::vector<Button*> closes;
    for (const char* build : {"first", "second"}) {
        SCOPED_TRACE(build);
        journal.clear();
        Node* window = Instantiate("UI/Window", &parent);
        ASSERT_NE(window, nullptr);
        // The root wakes before its child, and each panel is enabled right after its own Awake.
        // The root already has its peer although that panel wakes later. The panel under "Hidden"
        // is missing here, as its node is inactive.
        EXPECT_EQ(journal, (std::vector<std::string>{"root.Awake with peer", "root.OnEnable", "panel.Awake with peer",
                                                     "panel.OnEnable"}));
        EXPECT_EQ(window->Parent(), &parent);
        EXPECT_EQ(window->Name(), "Window");
        EXPECT_EQ(window->Layer(), 5);
        ExpectNear(window->LocalPosition(), {1, 2, 3}, 1e-6f, "position");
        ExpectNear(window->LocalEulerAngles(), {0, 90, 0}, 1e-4f, "rotation");
        ExpectNear(window->LocalScale(), {2, 2, 2}, 1e-6f, "scale");

        Node& panelNode = *window->Find("Panel");
        EXPECT_EQ(panelNode.Layer(), 9);
        const Panel& root = *window->GetComponent<Panel>();
        const Panel& panel = *panelNode.GetComponent<Panel>();
        Button* close = window->Find("Panel/btnClose")->GetComponent<Button>();
        closes.push_back(close);
        EXPECT_EQ(root.close.Get(), close);
        EXPECT_FALSE(close->Interactable());
        ASSERT_EQ(root.marks.size(), 2u);
        EXPECT_EQ(root.marks[0].Get(), &panelNode);
        EXPECT_EQ(root.marks[1].Get(), window);
        // The two panels refer to each other, so neither could be complete before the other
        // exists.
        EXPECT_EQ(root.peer.Get(), &panel);
        EXPECT_EQ(panel.peer.Get(), &root);
        // The member starts at 0, so this 1 is not a leftover of construction; it equals the
        // default in ReadFields.
        EXPECT_EQ(root.count, 1);
        EXPECT_EQ(panel.count, 4);

        Node& hidden = *window->Find("Hidden");
        EXPECT_FALSE(hidden.ActiveSelf());
        EXPECT_FALSE(hidden.GetComponent<Panel>()->Enabled());
    }
    ASSERT_EQ(closes.size(), 2u);
    // Both windows are still alive under the canvas, so different addresses prove that each build
    // made its own button.
    EXPECT_NE(closes[0], closes[1]);

    // Without a parent the window becomes the last root of the scene.
    Node* third = Instantiate("UI/Window");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Parent(), nullptr);
    EXPECT_EQ(scene.Roots().back(), third);
}

// A component's problem in a later build is placed as the first build would have placed it.
TEST_F(TemplateTest, ALaterBuildReportsAComponentsProblemWhereItLies) {
    ASSERT_NE(Instantiate("UI/Window"), nullptr);
    // Set only after a build has succeeded, so that the refusals fall into a later one.
    Panel::refuseTags = true;
    LogCapture capture;
    // A single refused field is enough for a null result, yet reading goes on, so all three panels
    // report.
    EXPECT_EQ(Instantiate("UI/Window"), nullptr);
    EXPECT_EQ(capture.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  R"(assets/UI/Window.json:7:31: field "components[0].tag": is refused)",
                  R"(assets/UI/Window.json:13:48: field "children[0].components[0].tag": is refused)",
                  R"(assets/UI/Window.json:16:82: field "children[1].components[0].tag": is refused)",
              }));
}

TEST_F(TemplateTest, AMalformedTemplateIsReportedProblemByProblemAndNothingOfItWakesOrStays) {
    LogCapture capture;
    Node& parent = scene.CreateNode("Canvas");
    EXPECT_EQ(Instantiate("UI/Broken", &parent), nullptr);
    EXPECT_EQ(Instantiate("UI/Missing", &parent), nullptr);
    EXPECT_EQ(capture.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  R"(assets/UI/Broken.json:3:13: field "colour": is not a node field)",
                  R"(assets/UI/Broken.json:5:15: field "components[0].class": no component class is named "Panle")",
                  R"(assets/UI/Broken.json:9:32: field "children[0].layer": no layer is named "Nope")",
                  R"(assets/UI/Broken.json:10:5: field "children[1].name": is required but missing)",
                  R"(assets/UI/Broken.json:10:15: field "children[1].layer": expected a layer from 0 to 31, found 40)",
                  R"(assets/UI/Broken.json:6:48: field "components[1].close": node "Panel/btnClose" has no Button)",
                  R"(assets/UI/Broken.json:6:74: field "components[1].peer": no node at "Missing" in the template)",
              }));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(parent.ChildCount(), 0u);
    // A tick gives anything left behind by the failed builds a chance to run or be removed;
    // afterwards the canvas must be the only root.
    scene.Tick(0.1f);
    EXPECT_EQ(scene.Roots().size(), 1u);
}

}  // namespace
}  // namespace engine
