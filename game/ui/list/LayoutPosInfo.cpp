// Item placement for lists and grids.
#include "game/ui/list/LayoutPosInfo.h"

namespace ringmerge {

// Turns a count into placed items: the list is refilled with copies of the item size, then each
// entry gets the top-left corner of its slot. The row and column counts, the extent and the
// positions are all read from the length of ItemList, so the list has to be filled before
// SetChildPosition runs. The settings (dir, padding, content, item size and size rule) must be in
// place before SetDate is called, and changing one later moves nothing until positions are
// computed again. The count must not be negative, since it is cast to an unsigned size.
void LayoutPosInfo::SetDate(int count) {
    Clear_Item();
    ItemList.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        ItemList.push_back({childLayoutNode, 0, {}});
    SetChildPosition();
}

void LayoutPosInfo::RowsAndColumns(int& rows, int& columns) const {
    rows = dir.lineCount;
    columns = dir.lieCount;
    dir.GetLineLieCount(static_cast<int>(ItemList.size()), rows, columns);
}

// With automatic spacing the container dictates the extent, so its own size is returned. Otherwise
// it is padding plus one item, plus one item-and-gap step for each further item: three items 100
// wide with gap 10 and padding 5 + 5 give 110 + 110 * 2 = 330.
engine::Vector2 LayoutPosInfo::GetParentRect() const {
    if (parentControlType == ParentControlType::AutoSpacingByParentSize) return {content.width, content.heigh};
    const float itemWidth = childLayoutNode.width;
    const float itemHeight = childLayoutNode.heigh;
    const engine::Vector2 base{paddingInfo.left + paddingInfo.right + itemWidth,
                               paddingInfo.top + paddingInfo.bottom + itemHeight};
    const auto n = static_cast<float>(ItemList.size());
    if (dir.orientation == ViewDir::Horizontal) return {base.x + (itemWidth + dir.gap_x) * (n - 1.0f), base.y};
    if (dir.orientation == ViewDir::Vertical) return {base.x, base.y + (itemHeight + dir.gap_y) * (n - 1.0f)};
    if (dir.orientation == kGridDir) {
        int rows = 0;
        int columns = 0;
        RowsAndColumns(rows, columns);
        return {base.x + (itemWidth + dir.gap_x) * static_cast<float>(columns - 1),
                base.y + (itemHeight + dir.gap_y) * static_cast<float>(rows - 1)};
    }
    return base;
}

// Finds a start corner and a step per axis, then places item i at start + step * index. An axis
// outside the orientation keeps both at zero; LayoutComponent::GetWorldPos adds the cross-axis
// part.
void LayoutPosInfo::SetChildPosition() {
    const int n = static_cast<int>(ItemList.size());
    int rows = 0;
    int columns = 0;
    RowsAndColumns(rows, columns);
    const float itemWidth = childLayoutNode.width;
    const float itemHeight = childLayoutNode.heigh;
    const PaddingInfo& pad = paddingInfo;

    engine::Vector2 spacing{dir.gap_x, dir.gap_y};
    // The authored gaps are replaced by whatever spreads the items over the container. Three items
    // 100 wide in 430 with padding 5 + 5 get (430 - 300 - 10) / 2 = 60. A single item has no gap
    // to compute.
    if (parentControlType == ParentControlType::AutoSpacingByParentSize && n >= 2) {
        const bool byGrid = dir.priorityDir == ViewDir::Horizontal || dir.priorityDir == ViewDir::Vertical;
        const auto spanColumns = static_cast<float>(byGrid ? columns : n);
        const auto spanRows = static_cast<float>(byGrid ? rows : n);
        spacing.x = (content.width - itemWidth * spanColumns - pad.left - pad.right) / (spanColumns - 1.0f);
        spacing.y = (content.heigh - itemHeight * spanRows - pad.top - pad.bottom) / (spanRows - 1.0f);
    }
    const engine::Vector2 extent = GetParentRect();

    engine::Vector2 start{};
    engine::Vector2 step{};
    if (HasHorizontal(dir.orientation)) {
        switch (dir.horizontalAlignmentType) {
            case AlignmentType::Mid:
                start.x = (content.width - extent.x) * 0.5f;
                step.x = spacing.x + itemWidth;
                break;
            case AlignmentType::LeftToRight:
                start.x = pad.left;
                step.x = spacing.x + itemWidth;
                break;
            case AlignmentType::RightToLeft:
                // Positions are top-left corners, so the item's own width comes off too: width
                // 400, item 100 and padding 5 start at 295, and later items step left.
                start.x = content.width - itemWidth - pad.right;
                step.x = -(spacing.x + itemWidth);
                break;
        }
    }
    if (HasVertical(dir.orientation)) {
        switch (dir.verticalAlignmentType) {
            case AlignmentType::Mid:
                start.y = -(content.heigh - extent.y) * 0.5f;
                step.y = -(spacing.y + itemHeight);
                break;
            case AlignmentType::LeftToRight:
                start.y = -pad.top;
                step.y = -(spacing.y + itemHeight);
                break;
            case AlignmentType::RightToLeft:
                // Y is negative below the container's top. Height 400, item 100 and bottom padding
                // 5 give -295, which puts the item's lower edge at -395, 5 above the bottom.
                start.y = itemHeight - content.heigh + pad.bottom;
                step.y = spacing.y + itemHeight;
                break;
        }
    }

    for (int i = 0; i < n; ++i) {
        // Without a priority direction both indices follow i, which suits a single-direction list
        // because the other axis has a zero step.
        int column = i;
        int row = i;
        // Rows fill first: with 3 columns, item 5 lands in column 2 of row 1. The check keeps the
        // division away from zero columns.
        if (dir.priorityDir == ViewDir::Horizontal && columns > 0) {
            column = i % columns;
            row = i / columns;
        } else if (dir.priorityDir == ViewDir::Vertical) {
            // Columns fill first: with 3 rows, item 5 lands in column 1, row 2.
            column = i / rows;
            row = i % rows;
        }
        Item& item = ItemList[static_cast<size_t>(i)];
        item.index = i;
        item.position = {start.x + step.x * static_cast<float>(column), start.y + step.y * static_cast<float>(row)};
    }
}

}  // namespace ringmerge
