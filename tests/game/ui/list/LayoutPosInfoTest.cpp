// The layout arithmetic on plain numbers: the direction makers, grid counts, extents and item positions.
#include "game/ui/list/LayoutPosInfo.h"

#include <gtest/gtest.h>

namespace ringmerge {
namespace {

using engine::Vector2;
using A = AlignmentType;

// Builds only the inputs. SetDate must still be called with an item count before ItemList or
// GetParentRect is read.
LayoutPosInfo Layout(DirInfo dir, LayoutNode content, LayoutNode item, ParentControlType control = {},
                     PaddingInfo padding = PaddingInfo::Zero()) {
    LayoutPosInfo info;
    info.dir = dir;
    info.content = content;
    info.childLayoutNode = item;
    info.parentControlType = control;
    info.paddingInfo = padding;
    return info;
}

// The stored position is the item's top-left corner, with y negative downwards. GetPosition
// differs: it adds the pivot offset.
Vector2 Corner(const LayoutPosInfo& info, int i) {
    return info.ItemList[static_cast<size_t>(i)].position;
}

TEST(DirInfo, MakersFillTheirFields) {
    const DirInfo h = DirInfo::HorizontalDir(5, A::RightToLeft);
    const DirInfo v = DirInfo::VerticalDir(7, A::LeftToRight);
    // The last argument is the fixed count of the grid: columns (lieCount) when filling
    // horizontally, rows (lineCount) when filling vertically. The other count stays 0 until it is
    // derived from the number of items.
    const DirInfo gh = DirInfo::GridHorizontalDir(1, 2, A::LeftToRight, A::RightToLeft, 4);
    const DirInfo gv = DirInfo::GridVerticalDir(1, 2, A::RightToLeft, A::Mid, 3);
    struct Case {
        const DirInfo& dir;
        ViewDir orientation;
        float gapX, gapY;
        int lie, line;
        A horizontal, vertical;
        ViewDir priority;
    };
    // The single-direction makers copy their one alignment to both axes and leave the unused gap
    // at 0, so either alignment field can be read without checking the orientation.
    const Case cases[] = {
        {h, ViewDir::Horizontal, 5, 0, 0, 0, A::RightToLeft, A::RightToLeft, ViewDir::None},
        {v, ViewDir::Vertical, 0, 7, 0, 0, A::LeftToRight, A::LeftToRight, ViewDir::None},
        {gh, kGridDir, 1, 2, 4, 0, A::LeftToRight, A::RightToLeft, ViewDir::Horizontal},
        {gv, kGridDir, 1, 2, 0, 3, A::RightToLeft, A::Mid, ViewDir::Vertical},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.dir.orientation, c.orientation);
        EXPECT_EQ(c.dir.gap_x, c.gapX);
        EXPECT_EQ(c.dir.gap_y, c.gapY);
        EXPECT_EQ(c.dir.lieCount, c.lie);
        EXPECT_EQ(c.dir.lineCount, c.line);
        EXPECT_EQ(c.dir.horizontalAlignmentType, c.horizontal);
        EXPECT_EQ(c.dir.verticalAlignmentType, c.vertical);
        EXPECT_EQ(c.dir.priorityDir, c.priority);
    }
    // The grid direction has to count as both horizontal and vertical, while the plain directions
    // must exclude each other.
    EXPECT_TRUE(HasHorizontal(kGridDir) && HasVertical(kGridDir));
    EXPECT_FALSE(HasVertical(ViewDir::Horizontal) || HasHorizontal(ViewDir::Vertical));
}

TEST(DirInfo, GridCountsFollowThePriorityFromThreeItems) {
    struct Case {
        ViewDir priority;
        int allCount, rows, columns;
        int expectRows, expectColumns;
    };
    const Case cases[] = {
        {ViewDir::Horizontal, 10, 0, 4, 3, 4},  // rows = ceil(10 / 4)
        {ViewDir::Horizontal, 3, 0, 4, 1, 3},   // columns capped at the count
        {ViewDir::Horizontal, 2, 0, 4, 0, 4},   // fewer than 3: unchanged
        {ViewDir::Vertical, 7, 3, 0, 3, 3},     // columns = ceil(7 / 3)
        {ViewDir::Vertical, 4, 6, 0, 4, 1},     // rows capped at the count
        {ViewDir::Vertical, 1, 3, 0, 3, 0},    {ViewDir::None, 9, 2, 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.allCount << " priority " << static_cast<int>(c.priority));
        DirInfo dir;
        dir.priorityDir = c.priority;
        // GetLineLieCount changes its row and column arguments in place, so the constant table
        // values are copied first.
        int rows = c.rows;
        int columns = c.columns;
        dir.GetLineLieCount(c.allCount, rows, columns);
        EXPECT_EQ(rows, c.expectRows);
        EXPECT_EQ(columns, c.expectColumns);
    }
}

TEST(LayoutPosInfo, GridCellsByPriority) {
    // A centred pivot, so that the corner and the pivot position of an item differ and both can be
    // checked.
    const LayoutNode item{100, 50, {0.5f, 0.5f}};
    LayoutPosInfo rowsFirst =
        Layout(DirInfo::GridHorizontalDir(10, 20, A::LeftToRight, A::LeftToRight, 4), {800, 600}, item);
    // Four columns and ten items give three rows, the last with two items. Index 5 is at column 5
    // % 4 = 1 and row 5 / 4 = 1, and the steps are 100 + 10 across and 50 + 20 down.
    rowsFirst.SetDate(10);
    EXPECT_EQ(rowsFirst.GetParentRect(), (Vector2{100 + 110 * 3, 50 + 70 * 2}));  // 3 rows
    EXPECT_EQ(Corner(rowsFirst, 5), (Vector2{110, -70}));                         // row 1, column 1
    EXPECT_EQ(Corner(rowsFirst, 9), (Vector2{110, -140}));                        // row 2, column 1
    EXPECT_EQ(rowsFirst.ItemList[5].index, 5);
    EXPECT_EQ(rowsFirst.ItemList[5].GetPosition(), (Vector2{160, -95}));  // the pivot: half the item in, half down

    LayoutPosInfo columnsFirst =
        Layout(DirInfo::GridVerticalDir(10, 20, A::LeftToRight, A::LeftToRight, 3), {800, 600}, item);
    // Here the index runs down the columns: with three rows, item 4 is at column 4 / 3 = 1 and row
    // 4 % 3 = 1.
    columnsFirst.SetDate(7);
    EXPECT_EQ(columnsFirst.GetParentRect(), (Vector2{100 + 110 * 2, 50 + 70 * 2}));  // 3 columns
    EXPECT_EQ(Corner(columnsFirst, 4), (Vector2{110, -70}));                         // column 1, row 1
    // The seventh item opens the third column: 6 / 3 = 2 steps of 110 across, and row 0.
    EXPECT_EQ(Corner(columnsFirst, 6), (Vector2{220, 0}));
}

TEST(LayoutPosInfo, FewerThanThreeGridItemsKeepTheConfiguredColumns) {
    LayoutPosInfo info = Layout(DirInfo::GridHorizontalDir(0, 0, A::Mid, A::Mid, 4), {600, 300}, {100, 50});
    // Two items are below the limit of three, so the row count stays 0 and the extent formula, one
    // item plus (rows - 1) steps, yields 50 - 50 = 0 in height.
    info.SetDate(2);
    // Four columns and no rows: a 400-wide extent, 50 - 50 high.
    EXPECT_EQ(info.GetParentRect(), (Vector2{400, 0}));
    // Centring uses that extent: x starts at (600 - 400) / 2 = 100, as if all four columns were
    // filled, and y at -(300 - 0) / 2 = -150, so the items' top edges lie on the middle line.
    EXPECT_EQ(Corner(info, 0), (Vector2{100, -150}));
    EXPECT_EQ(Corner(info, 1), (Vector2{200, -150}));
}

TEST(LayoutPosInfo, AlignmentsPickTheStartAndTheStep) {
    const LayoutNode content{500, 400};
    const LayoutNode item{100, 50};
    // Left 5, right 15, top 10, bottom 20. The sides differ, so using the wrong one changes the
    // start.
    const PaddingInfo padding{5, 15, 10, 20};
    struct Case {
        const char* name;
        DirInfo dir;
        Vector2 first, second;
    };
    // Reversed alignments start at the far edge and step back: 500 - 15 - 100 = 385, then 385 -
    // 110 = 275; from the bottom 400 - 20 - 50 = 330, then 270. Centring counts the padding in the
    // extent but does not add the near side again: (500 - 340) / 2 = 80. The cross axis stays 0 in
    // spite of its padding.
    const Case cases[] = {
        {"horizontal left to right", DirInfo::HorizontalDir(10, A::LeftToRight), {5, 0}, {115, 0}},
        {"horizontal right to left", DirInfo::HorizontalDir(10, A::RightToLeft), {385, 0}, {275, 0}},
        // Extent 5 + 15 + 100 + 110 * 2 = 340 of 500.
        {"horizontal centred", DirInfo::HorizontalDir(10, A::Mid), {80, 0}, {190, 0}},
        {"vertical top down", DirInfo::VerticalDir(10, A::LeftToRight), {0, -10}, {0, -70}},
        {"vertical bottom up", DirInfo::VerticalDir(10, A::RightToLeft), {0, -330}, {0, -270}},
        // Extent 10 + 20 + 50 + 60 * 2 = 200 of 400.
        {"vertical centred", DirInfo::VerticalDir(10, A::Mid), {0, -100}, {0, -160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutPosInfo info = Layout(c.dir, content, item, ParentControlType::None, padding);
        info.SetDate(3);
        EXPECT_EQ(Corner(info, 0), c.first);
        EXPECT_EQ(Corner(info, 1), c.second);
    }
}

TEST(LayoutPosInfo, AutoSpacingStretchesTheGapsToTheContainer) {
    // The gaps 7 and 9 are decoys: with automatic spacing they must not appear in the results.
    LayoutPosInfo info = Layout(DirInfo::GridHorizontalDir(7, 9, A::Mid, A::Mid, 4), {500, 300}, {100, 100},
                                ParentControlType::AutoSpacingByParentSize);
    info.SetDate(8);
    EXPECT_EQ(info.GetParentRect(), (Vector2{500, 300}));
    // Four columns leave 500 - 400 = 100 to share among three gaps, about 33.3 each.
    const float spacingX = (500.0f - 400.0f) / 3.0f;
    EXPECT_EQ(Corner(info, 0), (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(Corner(info, 1).x, spacingX + 100.0f);
    // The last column starts at 3 x 133.3 = 400 and so ends exactly at the container's right edge.
    EXPECT_FLOAT_EQ(Corner(info, 3).x, 3.0f * (spacingX + 100.0f));
    EXPECT_FLOAT_EQ(Corner(info, 4).y, -(100.0f + 100.0f));  // (300 - 2 x 100) / 1 between the rows

    LayoutPosInfo list = Layout(DirInfo::HorizontalDir(3, A::LeftToRight), {500, 100}, {100, 100},
                                ParentControlType::AutoSpacingByParentSize);
    list.SetDate(3);  // a single-direction list divides by the item count
    // The spare 200 is split over two gaps, so the step is 200 and the third item covers 400 to
    // 500.
    EXPECT_FLOAT_EQ(Corner(list, 2).x, 2.0f * ((500.0f - 300.0f) / 2.0f + 100.0f));
    // With one item the number of gaps is zero, so there is nothing to divide the spare width by.
    // Calling SetDate again on the same object also replaces the earlier items.
    list.SetDate(1);  // one item keeps the configured gap
    EXPECT_EQ(Corner(list, 0), (Vector2{0, 0}));
}

}  // namespace
}  // namespace ringmerge
