// The store list's flat cells for a number of cells per row, its row and cell views, and the recycling list's
// visibility passes as the store list and the plain list scroll.
#include "game/ui/list/StoreScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Copyable.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/StoreConfig.h"
#include "game/ui/list/ScrollView.h"

namespace ringmerge {
namespace {

using engine::Node;
using engine::RectTransform;

// Cells are 100 wide with a 100-high "BG"; a row's title is 60 high; the viewport is 400 wide (4 cells) and 600 high.
class StoreScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Node& contentNode = scene.CreateNode("content");
        content = &contentNode.AddComponent<RectTransform>();

        cellPrefab = &scene.CreateNode("cell");
        // The cell itself has no height; the height of an entry row comes from the 100-high "BG"
        // child.
        cellPrefab->AddComponent<RectTransform>().SetSizeDelta({100, 0});
        Node& bg = scene.CreateNode("BG", cellPrefab);
        bg.AddComponent<RectTransform>().SetSizeDelta({100, 100});
        bg.AddComponent<engine::Image>();
        // Prefabs are kept inactive, so only their copies count as shown; a visible row has to be
        // switched on by the list.
        cellPrefab->SetActive(false);

        rowPrefab = &scene.CreateNode("row");
        rowPrefab->AddComponent<RectTransform>().SetSizeDelta({400, 0});
        Node& panel = scene.CreateNode("TitlePanel", rowPrefab);
        Node& title = scene.CreateNode("title", &panel);
        title.AddComponent<RectTransform>().SetSizeDelta({400, 60});
        scene.CreateNode("Text", &title).AddComponent<engine::Text>();
        rowPrefab->SetActive(false);

        store = &scene.CreateNode("store").AddComponent<StoreScrollView>();
        store->content = content;
        store->cellPrefab = cellPrefab;
        store->_Params._CellGroupPrefab = rowPrefab;
        // The number of cells per row follows from this width and the cell width, 400 / 100 = 4,
        // so the viewport is set before the first ResetData.
        store->SetViewportSize({400, 600});
    }

    // A category of `count` offers of type Buff_Speed, with one of the full-row type at `fullRowAt` (-1: none).
    StoreTypeModel Category(std::string name, int count, int fullRowAt = -1) {
        StoreTypeModel category;
        category.name = std::move(name);
        for (int i = 0; i < count; ++i) {
            // The entry keeps a pointer to this offer. Appending to a deque leaves references to
            // its elements valid, where a growing vector could move the earlier offers.
            StoreConfigInfo& info = offers.emplace_back();
            // Taken after the append, so IDs start at 1 and go on across categories: offers[7] has
            // ID 8.
            info.ID = static_cast<int>(offers.size());
            info.StoreType = i == fullRowAt ? static_cast<StoreType>(kFullRowStoreType) : StoreType::Buff_Speed;
            StoreInfoModel entry;
            entry.storeConfigInfo = &info;
            entry.Id = info.ID;
            category.storeInfoModels.push_back(entry);
        }
        return category;
    }

    // The cells as rows of kinds: E entry, F filler, S separator.
    std::string Kinds() const {
        std::string kinds;
        // This is 0 or stale until the store has built its cells, so call Kinds only after
        // ResetData.
        const size_t perGroup = static_cast<size_t>(store->_LastKnownNumberOfCellsPerGroup);
        for (size_t i = 0; i < store->Data.size(); ++i) {
            if (i > 0 && i % perGroup == 0) kinds += ' ';
            // The enum value indexes the letters, which relies on Entry, Filler and Separator
            // having the values 0, 1 and 2.
            kinds += "EFS"[static_cast<int>(store->Data[i].Type)];
        }
        return kinds;
    }

    std::set<int> VisibleRows() const {
        // A set sorts the rows but also swallows duplicates, so a test that must notice two views
        // on one row compares its size with that of VisibleItems.
        std::set<int> rows;
        for (const auto& holder : store->VisibleItems())
            rows.insert(holder->ItemIndex);
        return rows;
    }

    engine::Scene scene;
    // Outlives the individual Category calls, because the store's cells point into it.
    std::deque<StoreConfigInfo> offers;
    RectTransform* content = nullptr;
    Node* cellPrefab = nullptr;
    Node* rowPrefab = nullptr;
    StoreScrollView* store = nullptr;
};

TEST_F(StoreScrollViewTest, CategoriesStartOnTitleRowsAndFillersCompleteRows) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> categories;  // entries, full-row position
        const char* kinds;
    };
    // A category opens with a full row of separators, even when it has no entries. In the mid-row
    // case the first entry is padded to EFFF, the full-row offer takes EFFF for itself, and the
    // third entry must start another row.
    const Case cases[] = {
        {"3 and 5 entries", {{3, -1}, {5, -1}}, "SSSS EEEF SSSS EEEE EFFF"},
        {"full row first", {{3, 0}, {2, -1}}, "SSSS EFFF EEFF SSSS EEFF"},
        {"full row mid-row starts a new row", {{3, 1}}, "SSSS EFFF EFFF EFFF"},
        {"full row last", {{2, 1}, {1, -1}}, "SSSS EFFF EFFF SSSS EFFF"},
        {"empty category", {{0, -1}, {1, -1}}, "SSSS SSSS EFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<StoreTypeModel> categories;
        for (auto [count, fullRowAt] : c.categories)
            categories.push_back(Category("c" + std::to_string(categories.size()), count, fullRowAt));
        // The same store is reused for all cases, so ResetData also has to drop the cells of the
        // previous case.
        store->ResetData(std::move(categories));
        EXPECT_EQ(Kinds(), c.kinds);
        EXPECT_EQ(store->GetCellsCount(), static_cast<int>(store->Data.size()));
    }
}

TEST_F(StoreScrollViewTest, CellsKeepTheirCategoryAndOffer) {
    // Braced arguments are evaluated from left to right, so gold gets offers 0 to 2 and buffs gets
    // offers 3 to 7.
    store->ResetData({Category("gold", 3), Category("buffs", 5)});
    ASSERT_EQ(store->Data.size(), 20u);
    EXPECT_EQ(store->_LastKnownNumberOfCellsPerGroup, 4);
    // The parent pointer leads into the store's own category list. Cells 0 and 8 are separators
    // and 7 is a filler, so those kinds carry their category too.
    EXPECT_EQ(store->Data[0].ParentCategory, &store->CellCategories[0]);
    EXPECT_EQ(store->Data[7].ParentCategory, &store->CellCategories[0]);
    EXPECT_EQ(store->Data[8].ParentCategory, &store->CellCategories[1]);
    EXPECT_EQ(store->Data[19].ParentCategory->name, "buffs");
    EXPECT_EQ(store->Data[4].storeConfigInfo, &offers[0]);
    // Buffs has its title in cells 8 to 11 and entries from cell 12, so cell 16 is its fifth
    // entry, offer 3 + 4 = 7.
    EXPECT_EQ(store->Data[16].Id, offers[7].ID);
    // A filler has a category but no offer, so code reading storeConfigInfo must check for null
    // first.
    EXPECT_EQ(store->Data[7].storeConfigInfo, nullptr);
}

TEST_F(StoreScrollViewTest, RowsShowTitlesAndOnlyEntryCells) {
    store->ResetData({Category("gold", 3), Category("buffs", 5)});
    ASSERT_EQ(VisibleRows(), (std::set<int>{0, 1, 2, 3, 4}));
    // Title rows take the title's height and entry rows that of the "BG". The sum of 420 fits into
    // the 600-high viewport, so all five rows are visible.
    const std::vector<float> heights{60, 100, 60, 100, 100};
    // Adds up the heights of the rows already visited, which gives the expected top edge of the
    // next one; this needs VisibleItems in row order.
    float top = 0;
    for (const auto& holder : store->VisibleItems()) {
        SCOPED_TRACE(holder->ItemIndex);
        auto& row = static_cast<StoreTypeGroupViewsHolder&>(*holder);
        const bool title = row.ItemIndex == 0 || row.ItemIndex == 2;
        EXPECT_EQ(row.TitleNode->ActiveSelf(), title);
        if (title) {
            EXPECT_EQ(row.Text->GetText(), row.ItemIndex == 0 ? "gold" : "buffs");
        }
        const RectTransform& rect = *row.root->GetComponent<RectTransform>();
        EXPECT_FLOAT_EQ(rect.Size().y, heights[static_cast<size_t>(row.ItemIndex)]);
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, -top);
        top += heights[static_cast<size_t>(row.ItemIndex)];
        // Title rows hold four cell views as well. The views are bound to separators and hidden,
        // so a recycled row can serve either kind.
        ASSERT_EQ(row.ContainingCellViewsHolders.size(), 4u);
        // Counts only the entry cells, since hidden cells take no room in the row; it advances
        // inside the position check below.
        int slot = 0;
        for (const auto& cellHolder : row.ContainingCellViewsHolders) {
            auto& cell = static_cast<StoreInfoCellViewsHolder&>(*cellHolder);
            const bool entry = store->Data[static_cast<size_t>(cell.ItemIndex)].Type == StoreCellType::Entry;
            EXPECT_EQ(cell.BG->ActiveSelf(), entry);
            // Hiding the "BG" is not enough: the cell must also leave the layout, or it would
            // still take up room in the row.
            EXPECT_EQ(cell.includedInLayout, entry);
            if (entry) {
                EXPECT_FLOAT_EQ(cell.root->GetComponent<RectTransform>()->AnchoredPosition().x, 100.0f * slot++);
            }
        }
    }
    EXPECT_FLOAT_EQ(store->ContentHeight(), 420);
}

TEST_F(StoreScrollViewTest, WideningTheViewportRebuildsCellsAndRows) {
    store->ResetData({Category("gold", 3), Category("buffs", 5)});
    // Five cells now fit, so three gold offers need two fillers and five buffs fill their row
    // exactly, making four rows instead of five.
    store->SetViewportSize({500, 600});
    EXPECT_EQ(store->_LastKnownNumberOfCellsPerGroup, 5);
    EXPECT_EQ(Kinds(), "SSSSS EEEFF SSSSS EEEEE");
    ASSERT_EQ(VisibleRows(), (std::set<int>{0, 1, 2, 3}));
    for (const auto& holder : store->VisibleItems())
        EXPECT_EQ(static_cast<StoreTypeGroupViewsHolder&>(*holder).ContainingCellViewsHolders.size(), 5u);

    // Still 5 cells per row: neither the cells nor the row views are made again.
    const StoreInfoModel* cells = store->Data.data();
    const int created = store->CreatedViewsCount();
    // 520 / 100 still rounds down to 5 cells. The extra height reveals no new row either, as all
    // four rows (320 high) were already visible.
    store->SetViewportSize({520, 700});
    EXPECT_EQ(store->Data.data(), cells);
    EXPECT_EQ(store->CreatedViewsCount(), created);
    EXPECT_EQ(Kinds(), "SSSSS EEEFF SSSSS EEEEE");
}

// 12 categories of 8 offers: 36 rows, 60 or 100 high, 3120 in all once measured, of which the 600-high viewport
// shows a few. Rows not yet shown count as 100 high.
TEST_F(StoreScrollViewTest, ScrollingRecyclesRowViewsInsteadOfMakingNewOnes) {
    std::vector<StoreTypeModel> categories;
    for (int i = 0; i < 12; ++i)
        categories.push_back(Category("c" + std::to_string(i), 8));
    // The margin widens the range of rows that are kept, so it is set before ResetData makes the
    // first visibility pass.
    store->margin = 50;
    store->ResetData(std::move(categories));
    ASSERT_EQ(store->GetItemsCount(), 36);
    // Rows 0..7 cover 0..680, reaching past 650 (viewport plus margin).
    EXPECT_EQ(VisibleRows(), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    size_t mostInUse = 0;

    // A step of 37 is smaller than the lowest row, so no row is jumped over on the way down. The
    // limit is read anew in each round because the content height shrinks as title rows, estimated
    // at 100, are measured at 60.
    for (float position = 0; position <= store->ContentHeight(); position += 37) {
        store->SetScrollPosition(position);
        const std::set<int> rows = VisibleRows();
        ASSERT_FALSE(rows.empty());
        // The visible rows must form one unbroken run: last minus first plus one equals their
        // number.
        EXPECT_EQ(*rows.rbegin() - *rows.begin() + 1, static_cast<int>(rows.size()));
        mostInUse = std::max(mostInUse, rows.size());
        // Fails if two views show the same row, which the set alone would hide.
        EXPECT_EQ(static_cast<int>(rows.size()), static_cast<int>(store->VisibleItems().size()));
        for (const auto& holder : store->VisibleItems()) {
            const auto& row = static_cast<StoreTypeGroupViewsHolder&>(*holder);
            EXPECT_TRUE(row.root->ActiveSelf());
            EXPECT_EQ(row.TitleNode->ActiveSelf(), row.ItemIndex % 3 == 0);
            // Every row above has been shown on the way down, so each is placed under its measured predecessors.
            const int inCategory = row.ItemIndex % 3;
            // A category is 60 + 100 + 100 = 260 high. Row 7, for example, is the first entry row
            // of the third category, at 2 x 260 + 60 = 580.
            const float top =
                260.0f * (row.ItemIndex / 3) + (inCategory == 0 ? 0.0f : 60.0f + 100.0f * (inCategory - 1));
            EXPECT_FLOAT_EQ(row.root->GetComponent<RectTransform>()->AnchoredPosition().y, -top);
            EXPECT_FLOAT_EQ(row.root->GetComponent<RectTransform>()->Size().y, inCategory == 0 ? 60.0f : 100.0f);
            if (row.ItemIndex % 3 == 0) {
                // The title text has to be set anew whenever a view is recycled, or it would still
                // show the category it served before.
                EXPECT_EQ(row.Text->GetText(), "c" + std::to_string(row.ItemIndex / 3));
            }
        }
    }
    EXPECT_FLOAT_EQ(store->ContentHeight(), 12 * 260.0f);
    // The loop asks for positions up to the full content height, but scrolling stops where the
    // last row meets the viewport's bottom edge, at 3120 - 600 = 2520.
    EXPECT_FLOAT_EQ(store->ScrollPosition(), store->ContentHeight() - 600);
    EXPECT_EQ(*VisibleRows().rbegin(), 35);
    // Never more row views than were in use at once.
    EXPECT_EQ(store->CreatedViewsCount(), static_cast<int>(mostInUse));
    // A jump back over the whole list. Its eight rows must be served by the existing views, as the
    // first pass of the loop already had that many in use.
    store->SetScrollPosition(0);
    EXPECT_EQ(VisibleRows(), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(store->CreatedViewsCount(), static_cast<int>(mostInUse));
    EXPECT_GT(store->RecycledCount(), 0);
    // Scrolling moves the content's rectangle, so at the top its offset must be back at 0.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
}

// An item view that remembers what it was last shown.
class EntryView : public engine::Component, public ILayoutGroupInterface<std::string> {
public:
    ENGINE_COPYABLE(EntryView)
    void RefreshInfo(const std::string& data, int index) override {
        shown = data;
        shownIndex = index;
    }
    std::string shown;
    // No row has index -1, so a view that was never filled is noticed.
    int shownIndex = -1;
};

TEST(ScrollViewTest, ItemViewsShowTheirEntryAndAreRecycled) {
    engine::Scene scene;
    Node& contentNode = scene.CreateNode("content");
    Node& item = scene.CreateNode("item");
    item.AddComponent<RectTransform>().SetSizeDelta({300, 50});
    item.AddComponent<EntryView>();
    item.SetActive(false);
    auto& list = scene.CreateNode("list").AddComponent<ScrollView<std::string>>();
    list.content = &contentNode.AddComponent<RectTransform>();
    list.itemPrefab = &item;
    // Matches the real height of the item, so the estimate for rows not shown yet is exact and a
    // jump lands on the expected entry.
    list.defaultItemHeight = 50;
    list.SetViewportSize({300, 200});
    for (int i = 0; i < 40; ++i)
        list.Data.push_back("entry " + std::to_string(i));
    // Data is filled directly here, which the list cannot notice by itself; Refresh makes it read
    // the entries.
    list.Refresh();
    // A height of 200 holds exactly four rows of 50.
    ASSERT_EQ(list.VisibleItems().size(), 4u);
    const int created = list.CreatedViewsCount();

    // Jumps straight to 1000 / 50 = row 20. Rows 20 to 23 share nothing with the first four, so
    // all four views have to be given new entries.
    list.SetScrollPosition(1000);
    ASSERT_EQ(list.VisibleItems().size(), 4u);
    for (const auto& holder : list.VisibleItems()) {
        // childNode gives access to the view through a base type. The cast down is valid only
        // because the item prefab carries an EntryView.
        const auto& view = static_cast<const EntryView&>(*static_cast<MyViewHolder<std::string>&>(*holder).childNode);
        EXPECT_EQ(view.shownIndex, holder->ItemIndex);
        EXPECT_EQ(view.shown, "entry " + std::to_string(holder->ItemIndex));
        // The view sits on the row's root node itself and not on a child of it.
        EXPECT_EQ(&view.GetNode(), holder->root);
    }
    EXPECT_EQ(list.VisibleItems().front()->ItemIndex, 20);
    EXPECT_EQ(list.CreatedViewsCount(), created);
}

}  // namespace
}  // namespace ringmerge
