// The list component on real rectangles: placement of pooled items, container sizing, reverse order, the entry
// views, and the errors for a missing container or template.
#include "game/ui/list/LayoutComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Copyable.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/RegisterComponent.h"
#include "tests/assets/TestAssets.h"

namespace ringmerge {
namespace {

using engine::Node;
using engine::RectTransform;
using engine::Vector2;

// The item template's view: remembers what it was last shown.
class EntryView : public engine::Component, public ILayoutGroupInterface<std::string> {
public:
    // Item copies are made from the template node, and the tests read this view back from them, so
    // the component has to be copyable along with its node.
    ENGINE_COPYABLE(EntryView)
    void RefreshInfo(const std::string& data, int index) override {
        shown = data;
        shownIndex = index;
        ++refreshes;
    }
    std::string shown;
    // -1 is no valid entry index, so a view that was never refreshed cannot match an expected one.
    int shownIndex = -1;
    int refreshes = 0;
};

// A 400 x 600 container with a 100 x 50 item template, and a list that is set up before it wakes.
class LayoutComponentTest : public ::testing::Test {
protected:
    // Leaves the list configured but asleep. A test can still change the fields before Wake, which
    // matters for settings that are read when the list wakes.
    void SetUp() override {
        Node& contentNode = scene.CreateNode("content");
        content = &contentNode.AddComponent<RectTransform>();
        content->SetSizeDelta({400, 600});
        Node& item = scene.CreateNode("item", &contentNode);
        itemRect = &item.AddComponent<RectTransform>();
        itemRect->SetSizeDelta({100, 50});
        item.AddComponent<EntryView>();
        listNode = &scene.CreateNode("list");
        // The node is switched off before the component is added. On an active node the list would
        // wake with content and childNode still null.
        listNode->SetActive(false);
        layout = &listNode->AddComponent<LayoutComponent>();
        layout->content = content;
        layout->childNode = itemRect;
        layout->orientation = ViewDir::Vertical;
        layout->gap_y = 10;
        layout->verticalAlignmentType = AlignmentType::LeftToRight;
        layout->otherDirType = OtherDirType::Mid;
    }
    // Activating the node is what wakes the list, so fields that must be in place at that moment
    // are set before this call.
    void Wake() { listNode->SetActive(true); }

    // The placed items' rectangles, in hand-out order.
    std::vector<RectTransform*> Placed() const {
        // Reads through node_pool, which stays null when the container or template is missing, so
        // call this only after a successful wake. The pointers describe the current hand-out;
        // fetch them again after another SetData.
        std::vector<RectTransform*> placed;
        for (const engine::Ref<Node>& node : layout->node_pool->GetList)
            placed.push_back(node->GetComponent<RectTransform>());
        return placed;
    }

    // The pointers below refer to nodes and components of this scene and own nothing. GoogleTest
    // builds a new fixture per test, so no placement carries over.
    engine::Scene scene;
    RectTransform* content = nullptr;
    RectTransform* itemRect = nullptr;
    Node* listNode = nullptr;
    LayoutComponent* layout = nullptr;
    const std::vector<std::string> entries{"a", "b", "c"};
};

TEST_F(LayoutComponentTest, VerticalListStacksCentredItemsFromTheTop) {
    Wake();
    std::vector<int> setterIndices;
    // The setter runs once per entry in ascending order, next to the item view's own RefreshInfo;
    // the checks below cover both routes.
    layout->SetData<std::string>(entries, [&](RectTransform& rect, const std::string& entry, int index) {
        EXPECT_EQ(entry, entries[static_cast<size_t>(index)]);
        EXPECT_EQ(&rect.GetNode().GetScene(), &scene);
        setterIndices.push_back(index);
    });
    const std::vector<RectTransform*> placed = Placed();
    ASSERT_EQ(placed.size(), 3u);
    // Top edges step by item height plus gap, 50 + 10 = 60, and y is negative because positions
    // run down from the top.
    const float tops[] = {0, -60, -120};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Left edge at 150 of 400; the pivot is the item's centre.
        EXPECT_EQ(placed[i]->AnchoredPosition(), (Vector2{150 + 50, tops[i] - 25}));
        // Anchoring at (0, 1) ties the item to the container's top-left corner, which is why the
        // positions above are measured from there.
        EXPECT_EQ(placed[i]->AnchorMin(), (Vector2{0, 1}));
        EXPECT_EQ(placed[i]->GetNode().Parent(), &content->GetNode());
        const EntryView* view = placed[i]->GetNode().GetComponent<EntryView>();
        EXPECT_EQ(view->shown, entries[i]);
        EXPECT_EQ(view->shownIndex, static_cast<int>(i));
    }
    EXPECT_EQ(setterIndices, (std::vector<int>{0, 1, 2}));
    // In the container's space: the top-left corner of the container is (-200, 300).
    EXPECT_FLOAT_EQ(placed[1]->GetNode().LocalPosition().y, 300.0f - 60.0f - 25.0f);
    // With the default parent control the container keeps its configured size, although the three
    // items take up only 170 of its height.
    EXPECT_EQ(content->SizeDelta(), (Vector2{400, 600}));
}

TEST_F(LayoutComponentTest, ControlParentSizeFitsTheContainerToTheItems) {
    layout->parentControlType = ParentControlType::ControlParentSize;
    Wake();
    layout->SetData<std::string>(entries);
    // Three items and two gaps give 170 in height. The width stays at 400 because
    // controlOtherOrientationSize is still off.
    EXPECT_EQ(content->SizeDelta(), (Vector2{400, 50 + 60 * 2}));
    // The third item's top edge is at -120 and its centre 25 lower; the shrunken container does
    // not shift items that are stacked from the top.
    EXPECT_EQ(Placed()[2]->AnchoredPosition(), (Vector2{200, -145}));

    // From here on GetParentSize is asked directly. It works from the current fields and the given
    // count, so no new SetData is needed between the changes.
    layout->controlOtherOrientationSize = true;
    layout->paddingInfo = {5, 7, 0, 0};
    // With the other axis controlled too, the width becomes padding plus one item, 5 + 7 + 100 =
    // 112, and the height of two items is 50 + 60 = 110.
    EXPECT_EQ(layout->GetParentSize(2), (Vector2{112, 110}));
    layout->orientation = ViewDir::Horizontal;
    layout->gap_x = 20;
    // The roles swap for a horizontal list: the width is 12 of padding, one item and two steps of
    // 100 + 20, together 352, and the height is a single item.
    EXPECT_EQ(layout->GetParentSize(3), (Vector2{12 + 100 + 120 * 2, 50}));
    layout->orientation = kGridDir;
    layout->priorityDir = ViewDir::Horizontal;
    // Five items in two columns need ceil(5 / 2) = 3 rows, so the last row is only half filled but
    // still counts in full.
    layout->lieCount = 2;
    EXPECT_EQ(layout->GetParentSize(5), (Vector2{12 + 100 + 120, 50 + 60 * 2}));  // 2 columns, 3 rows
}

TEST_F(LayoutComponentTest, ReverseArrangementGivesEntryZeroTheLastPosition) {
    layout->reverseArrangement = true;
    Wake();
    layout->SetData<std::string>(entries);
    const std::vector<RectTransform*> placed = Placed();
    // Only the positions are reversed. The hand-out order still follows the entries, so placed[0]
    // shows "a" but sits where the third item normally would, at -120 - 25 = -145.
    EXPECT_EQ(placed[0]->AnchoredPosition().y, -120 - 25);
    EXPECT_EQ(placed[2]->AnchoredPosition().y, 0 - 25);
    EXPECT_EQ(placed[0]->GetNode().GetComponent<EntryView>()->shown, "a");
}

TEST_F(LayoutComponentTest, ItemNodesAreReusedAcrossSetDataAndRefreshedInPlace) {
    Wake();
    layout->SetData<std::string>(entries);
    // A second SetData first returns the three items of the previous call to the pool and then
    // takes two, leaving 10 - 2 = 8 waiting.
    layout->SetData<std::string>({"x", "y"});
    const std::vector<RectTransform*> second = Placed();
    ASSERT_EQ(second.size(), 2u);
    // The ten prepared copies serve both calls: the first three went back, two were taken.
    EXPECT_EQ(layout->node_pool->PoolList.size(), 8u);
    EXPECT_EQ(second[0]->GetNode().GetComponent<EntryView>()->shown, "x");

    int setterCalls = 0;
    // RefreshData changes one placed item by its index. The setter must receive the very rectangle
    // that was already placed, which rules out a replacement node.
    layout->RefreshData<std::string>("z", 1, [&](RectTransform& rect, const std::string& entry, int index) {
        EXPECT_EQ(&rect, second[1]);
        EXPECT_EQ(entry, "z");
        EXPECT_EQ(index, 1);
        ++setterCalls;
    });
    EXPECT_EQ(second[1]->GetNode().GetComponent<EntryView>()->shown, "z");
    EXPECT_EQ(setterCalls, 1);

    // Clearing hands the items back switched off instead of destroying them, so second[0] can
    // still be read afterwards.
    layout->ClearAllChildNode();
    EXPECT_TRUE(layout->node_pool->GetList.empty());
    EXPECT_FALSE(second[0]->GetNode().ActiveSelf());
}

TEST_F(LayoutComponentTest, CrossAxisPlacementOfSingleDirectionLists) {
    // The order is left, right, top, bottom. Four different values make a mixed-up side show in
    // the results.
    layout->paddingInfo = {5, 7, 11, 13};
    struct Case {
        ViewDir orientation;
        OtherDirType other;
        Vector2 moved;  // what GetWorldPos adds to the origin
    };
    // Top and Down each apply only the padding of their own side: 400 - 100 - 7 = 293 across a
    // vertical list, and -(600 - 50 - 13) = -537 down a horizontal one. Mid ignores padding, (400
    // - 100) / 2 = 150. A grid is not moved, since neither of its axes is a cross axis.
    const Case cases[] = {
        {ViewDir::Vertical, OtherDirType::Top, {5, 0}},
        {ViewDir::Vertical, OtherDirType::Down, {400 - 100 - 7, 0}},
        {ViewDir::Vertical, OtherDirType::Mid, {150, 0}},
        {ViewDir::Horizontal, OtherDirType::Top, {0, -11}},
        {ViewDir::Horizontal, OtherDirType::Down, {0, 50 - 600 + 13}},
        {ViewDir::Horizontal, OtherDirType::Mid, {0, 25 - 300}},
        {kGridDir, OtherDirType::Down, {0, 0}},
    };
    for (const Case& c : cases) {
        layout->orientation = c.orientation;
        layout->otherDirType = c.other;
        // The list is still asleep here, so the offset has to come from the fields and the two
        // rectangles alone.
        EXPECT_EQ(layout->GetWorldPos({0, 0}), c.moved)
            << static_cast<int>(c.orientation) << "/" << static_cast<int>(c.other);
    }
}

TEST_F(LayoutComponentTest, AutoLineLieDerivesTheGridCountAndWritesItBack) {
    layout->orientation = kGridDir;
    layout->priorityDir = ViewDir::Horizontal;
    layout->gap_x = 20;
    layout->autoLineLie = true;
    // A cell counts with its gap, 100 + 20 = 120, and 400 / 120 = 3.33 is rounded down to whole
    // columns.
    EXPECT_EQ(layout->GetDirInfo().lieCount, 3);  // floor(400 / 120)
    // The derived count replaces the configured field, so code that reads lieCount directly sees
    // the same number as the returned DirInfo.
    EXPECT_EQ(layout->lieCount, 3);
    layout->priorityDir = ViewDir::Vertical;
    layout->gap_y = 10;
    EXPECT_EQ(layout->GetDirInfo().lineCount, 10);  // floor(600 / 60)
    EXPECT_EQ(layout->lineCount, 10);
    // With the automatic count off, the configured 4 is returned as it is; the 10 derived before
    // must not come back.
    layout->autoLineLie = false;
    layout->lineCount = 4;
    EXPECT_EQ(layout->GetDirInfo().lineCount, 4);
}

TEST_F(LayoutComponentTest, MissingContainerOrTemplateIsLoggedAndPlacesNothing) {
    // Capture starts before the list wakes, so errors logged while waking are included.
    engine::LogCapture log;
    layout->content = nullptr;
    Wake();
    EXPECT_FALSE(layout->layoutInfo.has_value());
    layout->SetData<std::string>(entries);
    // Container and template are swapped so that just the template is missing now; otherwise the
    // container error would hide which check answered.
    layout->childNode = nullptr;
    layout->content = content;
    layout->ResetLayoutView();
    EXPECT_FALSE(layout->layoutInfo.has_value());
    const std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
    // Wake, SetData and ResetLayoutView together log one error per missing reference, so SetData
    // on a list without layout adds no second container error.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("content is null"), std::string::npos);
    EXPECT_NE(errors[1].find("childNode is null"), std::string::npos);
    // No pool may exist after either failure, since there was no usable template to fill it from.
    EXPECT_FALSE(layout->node_pool);
}

TEST(LayoutTemplate, AnAuthoredGridPlacesCopiesOfItsItem) {
    engine::Scene scene;
    engine::Resources::SetRoot(TestAssetRoot());
    // The component type is registered before the template is instantiated, because the template
    // names a component that the engine must be able to create.
    RegisterComponent<LayoutComponent>();
    Node* window = engine::Instantiate("UI/GridList");
    // The root is global state. It is reset before the assertion, because a failing ASSERT leaves
    // the test at once and would pass the test root on to later tests.
    engine::Resources::SetRoot({});
    ASSERT_NE(window, nullptr);
    LayoutComponent& layout = *window->Find("list")->GetComponent<LayoutComponent>();
    ASSERT_TRUE(layout.layoutInfo.has_value());
    EXPECT_EQ(layout.layoutInfo->content.width, 400);
    EXPECT_EQ(layout.layoutInfo->dir.lieCount, 3);

    layout.SetData<int>({1, 2, 3, 4, 5});
    ASSERT_EQ(layout.node_pool->GetList.size(), 5u);
    // With three columns, index 4 falls in column 4 % 3 = 1 and row 4 / 3 = 1.
    Node& fifth = *layout.node_pool->GetList[4];
    // Column 1, row 1 from the padded corner: (5 + 110, -5 - 60), plus the centre pivot.
    EXPECT_EQ(fifth.GetComponent<RectTransform>()->AnchoredPosition(), (Vector2{165, -90}));
    // The remaining checks show that values authored on the template's item, such as fill, size,
    // font and raycast flag, reach the pooled copies.
    EXPECT_EQ(fifth.GetComponent<engine::Image>()->FillAmount(), 0.25f);
    EXPECT_EQ(fifth.GetComponent<engine::Image>()->Size(), (Vector2{100, 50}));
    EXPECT_EQ(fifth.GetComponent<engine::Text>()->FontSize(), 20);
    EXPECT_FALSE(fifth.GetComponent<engine::Text>()->raycastTarget);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(fifth), 0.5f);
    EXPECT_FALSE(window->Find("content/item")->ActiveSelf());  // the template itself is hidden
}

}  // namespace
}  // namespace ringmerge
