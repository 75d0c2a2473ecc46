// Settings to arithmetic, container sizing, and placement of pooled item nodes.
#include "game/ui/list/LayoutComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/FieldReader.h"
#include "engine/scene/Node.h"

namespace ringmerge {
namespace {

// Converts the component's settings into layout data and puts pooled nodes at the positions that
// come out. Awake takes a first snapshot of container, template and directions in layoutInfo and
// creates the pool. For each refresh PrepareLayout returns the old nodes, resizes the container if
// asked and sets the item count; PlaceItem then serves one index at a time. PlaceItem reads
// layoutInfo unchecked, so it may be called only after PrepareLayout has returned true.
LayoutNode LayoutNodeOf(const engine::RectTransform& rect) {
    return {rect.SizeDelta().x, rect.SizeDelta().y, rect.Pivot()};
}

}  // namespace

void LayoutComponent::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("content", content, engine::Ref<engine::RectTransform>());
    fields.Optional("childNode", childNode, engine::Ref<engine::RectTransform>());
    fields.Optional("orientation", orientation, ViewDir::Vertical);
    fields.Optional("gap_x", gap_x, 0.0f);
    fields.Optional("gap_y", gap_y, 0.0f);
    fields.Optional("lieCount", lieCount, 0);
    fields.Optional("lineCount", lineCount, 0);
    fields.Optional("otherDirType", otherDirType, OtherDirType::Mid);
    fields.Optional("horizontalAlignmentType", horizontalAlignmentType, AlignmentType::Mid);
    fields.Optional("verticalAlignmentType", verticalAlignmentType, AlignmentType::Mid);
    fields.Optional("priorityDir", priorityDir, ViewDir::None);
    fields.Optional("paddingInfo", paddingInfo, PaddingInfo::Zero());
    fields.Optional("parentControlType", parentControlType, ParentControlType::None);
    fields.Optional("controlOtherOrientationSize", controlOtherOrientationSize, false);
    fields.Optional("reverseArrangement", reverseArrangement, false);
    fields.Optional("autoLineLie", autoLineLie, false);
}

void LayoutComponent::Awake() {
    // This runs before the pool is built because it also sets the template's anchors, which the
    // pool's copies should carry.
    layoutInfo = GetLayoutInfo();
    if (childNode && content)
        node_pool = &BufferPool::BasePoolComponent::Init(&childNode->GetNode(), &content->GetNode(), &GetNode(), 10);
}

// Gives nothing when the container or the template is missing, which later makes PrepareLayout
// return false. The sizes are copied, so the result goes stale when the container is resized.
std::optional<LayoutPosInfo> LayoutComponent::GetLayoutInfo() {
    if (!content) {
        LogTool::ErrLog(this, "content is null");
        return std::nullopt;
    }
    if (!childNode) {
        LogTool::ErrLog(this, "childNode is null");
        return std::nullopt;
    }
    // Both anchors sit on the container's top left corner. Item positions therefore count from
    // there, with y negative going down, and SizeDelta equals the item's full size.
    childNode->SetAnchorMin({0.0f, 1.0f});
    childNode->SetAnchorMax({0.0f, 1.0f});
    LayoutPosInfo info;
    info.content = LayoutNodeOf(*content);
    info.childLayoutNode = LayoutNodeOf(*childNode);
    info.dir = GetDirInfo();
    info.paddingInfo = paddingInfo;
    info.parentControlType = parentControlType;
    return info;
}

DirInfo LayoutComponent::GetDirInfo() {
    if (orientation == ViewDir::Vertical) return DirInfo::VerticalDir(gap_y, verticalAlignmentType);
    if (orientation == ViewDir::Horizontal) return DirInfo::HorizontalDir(gap_x, horizontalAlignmentType);
    const engine::Vector2 container = content ? content->SizeDelta() : engine::Vector2{};
    const engine::Vector2 item = childNode ? childNode->SizeDelta() : engine::Vector2{};
    if (orientation == kGridDir && priorityDir == ViewDir::Vertical) {
        if (autoLineLie)
            lineCount =
                static_cast<int>(std::floor((container.y - paddingInfo.top + paddingInfo.bottom) / (item.y + gap_y)));
        return DirInfo::GridVerticalDir(gap_x, gap_y, horizontalAlignmentType, verticalAlignmentType, lineCount);
    }
    if (orientation == kGridDir && priorityDir == ViewDir::Horizontal) {
        if (autoLineLie)
            lieCount =
                static_cast<int>(std::floor((container.x - paddingInfo.left + paddingInfo.right) / (item.x + gap_x)));
        return DirInfo::GridHorizontalDir(gap_x, gap_y, horizontalAlignmentType, verticalAlignmentType, lieCount);
    }
    // Reached by a grid without a priority or by no orientation at all: the settings pass through
    // unchanged.
    return {orientation,           gap_x,      gap_y, lieCount, lineCount, horizontalAlignmentType,
            verticalAlignmentType, priorityDir};
}

// Computes the size the container needs for the items without applying it; PrepareLayout does
// that. With no template there is no item size to go by, so the current size is returned.
engine::Vector2 LayoutComponent::GetParentSize(int count) {
    const engine::Vector2 current = content ? content->SizeDelta() : engine::Vector2{};
    if (!childNode) return current;
    const engine::Vector2 item = childNode->SizeDelta();
    const PaddingInfo& pad = paddingInfo;
    // One item plus a size and a gap for each further one, so no gap trails the last: padding 20,
    // size 100, gap 10 and 3 items give 20 + 100 + 110 * 2 = 340.
    const auto along = [](float padding, float size, float gap, int n) {
        return padding + size + (size + gap) * static_cast<float>(n - 1);
    };
    // A list grows only along its own axis; the other side keeps its size unless
    // controlOtherOrientationSize is set.
    if (orientation == ViewDir::Vertical)
        return {controlOtherOrientationSize ? pad.left + pad.right + item.x : current.x,
                along(pad.top + pad.bottom, item.y, gap_y, count)};
    if (orientation == ViewDir::Horizontal)
        return {along(pad.left + pad.right, item.x, gap_x, count),
                controlOtherOrientationSize ? pad.top + pad.bottom + item.y : current.y};
    if (orientation == kGridDir) {
        const DirInfo dir = GetDirInfo();
        // The count a grid leaves open is 0, and GetLineLieCount keeps its inputs for fewer than 3
        // items, so both start at 1 or more. This also keeps its division away from zero.
        int columns = std::max(dir.lieCount, 1);
        int rows = std::max(dir.lineCount, 1);
        dir.GetLineLieCount(count, rows, columns);
        return {along(pad.left + pad.right, item.x, gap_x, columns), along(pad.top + pad.bottom, item.y, gap_y, rows)};
    }
    return current;
}

// Shifts a list item across the list's direction, by otherDirType. The result is still an anchored
// position inside the container, and grid positions come back unchanged.
engine::Vector2 LayoutComponent::GetWorldPos(engine::Vector2 pos) const {
    if (!content || !childNode) return pos;
    const engine::Vector2 container = content->Size();
    const engine::Vector2 item = childNode->Size();
    if (orientation == ViewDir::Vertical) {
        // Across a vertical list, Top means the left edge and Down the right. Mid in a container
        // 400 wide with items of 100 adds 200 - 50 = 150.
        switch (otherDirType) {
            case OtherDirType::Top:
                pos.x += paddingInfo.left;
                break;
            case OtherDirType::Down:
                pos.x += container.x - item.x - paddingInfo.right;
                break;
            case OtherDirType::Mid:
                pos.x += container.x * 0.5f - item.x * 0.5f;
                break;
        }
    } else if (orientation == ViewDir::Horizontal) {
        switch (otherDirType) {
            case OtherDirType::Top:
                pos.y -= paddingInfo.top;
                break;
            case OtherDirType::Down:
                // y falls going down: item 100, container 400 and bottom padding 10 give -290,
                // which leaves 10 below the item.
                pos.y += item.y - container.y + paddingInfo.bottom;
                break;
            case OtherDirType::Mid:
                pos.y += item.y * 0.5f - container.y * 0.5f;
                break;
        }
    }
    return pos;
}

void LayoutComponent::ClearAllChildNode() {
    if (node_pool) node_pool->RecycleAllNode();
}

bool LayoutComponent::PrepareLayout(int count) {
    ClearAllChildNode();
    if (parentControlType == ParentControlType::ControlParentSize && content) {
        content->SetSizeDelta(GetParentSize(count));
        // The snapshot still holds the old container size, so it is taken again before the
        // positions are worked out.
        layoutInfo = GetLayoutInfo();
    }
    if (!layoutInfo) return false;
    layoutInfo->SetDate(count);
    return true;
}

// The index must lie in 0 to count - 1, with the count given to PrepareLayout, as the list access
// is unchecked. Returns null when there is no pool or it yields no node.
engine::RectTransform* LayoutComponent::PlaceItem(int i, int count) {
    if (!node_pool) return nullptr;
    // In reverse, index 0 of 5 takes the last position, 4.
    const Item& item = layoutInfo->ItemList[static_cast<size_t>(reverseArrangement ? count - 1 - i : i)];
    engine::Node* node = node_pool->GetNode(&content->GetNode());
    if (!node) return nullptr;
    engine::RectTransform& rect = node->GetOrAddComponent<engine::RectTransform>();
    // Clears what an earlier use left behind, the depth included, which the two-dimensional
    // anchored position does not cover.
    node->SetLocalPosition({});
    rect.SetAnchoredPosition(GetWorldPos(item.GetPosition()));
    rect.Apply();  // the local position follows the rectangle even when the anchored position is unchanged
    return &rect;
}

}  // namespace ringmerge
