// The arithmetic of a layout: from the container, the item size, the direction, the padding and the size rule, one
// Item per entry with the position of its top-left corner.
#pragma once

#include <vector>

#include "game/ui/list/DirInfo.h"
#include "game/ui/list/LayoutTypes.h"

namespace ringmerge {

struct Item {
    LayoutNode childViewInfo;
    int index = 0;
    engine::Vector2 position{};  // the top-left corner

    // The anchored position of the item's pivot.
    constexpr engine::Vector2 GetPosition() const { return position + childViewInfo.Offset(); }
};

class LayoutPosInfo {
public:
    DirInfo dir;
    PaddingInfo paddingInfo;
    LayoutNode content;
    LayoutNode childLayoutNode;
    ParentControlType parentControlType = ParentControlType::None;
    std::vector<Item> ItemList;

    float SpaceX() const { return dir.gap_x + childLayoutNode.width; }
    float SpaceY() const { return dir.gap_y + childLayoutNode.heigh; }

    // Rebuilds ItemList with `count` items and positions them.
    void SetDate(int count);
    void Clear_Item() { ItemList.clear(); }
    // The extent the items take, padding included, with the configured gaps.
    engine::Vector2 GetParentRect() const;
    void SetChildPosition();

private:
    void RowsAndColumns(int& rows, int& columns) const;
};

}  // namespace ringmerge
