// A list or grid of equal-sized items inside a container rectangle: it derives the layout arithmetic from its
// settings, takes item nodes from a pool of copies of the item template, places them and hands each its entry.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LogTool.h"
#include "game/pool/BasePoolComponent.h"
#include "game/ui/list/ILayoutGroupInterface.h"
#include "game/ui/list/LayoutPosInfo.h"

namespace ringmerge {

class LayoutComponent : public engine::Component, public ILogInterface {
public:
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::RectTransform> childNode;  // the item template; its copies are pooled
    ViewDir orientation = ViewDir::Vertical;
    float gap_x = 0.0f;
    float gap_y = 0.0f;
    int lieCount = 0;
    int lineCount = 0;
    OtherDirType otherDirType = OtherDirType::Mid;
    AlignmentType horizontalAlignmentType = AlignmentType::Mid;
    AlignmentType verticalAlignmentType = AlignmentType::Mid;
    ViewDir priorityDir = ViewDir::None;
    PaddingInfo paddingInfo;
    ParentControlType parentControlType = ParentControlType::None;
    bool controlOtherOrientationSize = false;
    bool reverseArrangement = false;
    bool autoLineLie = false;
    std::optional<LayoutPosInfo> layoutInfo;
    engine::Ref<BufferPool::BasePoolComponent> node_pool;

    void ReadFields(const engine::FieldReader& fields) override;
    // Builds the arithmetic and a pool of 10 item copies held under this node, handed out under the container.
    void Awake() override;

    // Lays `list` out; the setter, when given, is called with each item's rectangle, entry and index.
    template <typename T>
    void SetData(const std::vector<T>& list,
                 const std::function<void(engine::RectTransform&, const T&, int)>& setterAction = {});
    // Shows `info` again in the placed item at `index`.
    template <typename T>
    void RefreshData(const T& info, int index,
                     const std::function<void(engine::RectTransform&, const T&, int)>& setterAction = {});

    void ResetLayoutView() { layoutInfo = GetLayoutInfo(); }
    void ClearAllChildNode();
    // The container size that fits `count` items.
    engine::Vector2 GetParentSize(int count);
    // Adds the cross-axis placement of single-direction lists.
    engine::Vector2 GetWorldPos(engine::Vector2 pos) const;
    std::optional<LayoutPosInfo> GetLayoutInfo();
    DirInfo GetDirInfo();

private:
    // Places the pooled node for entry `i` of `count` and returns its rectangle, or null without a pool.
    engine::RectTransform* PlaceItem(int i, int count);
    // Returns the placed nodes and, under ControlParentSize, resizes the container for `count`; false when there is
    // no layout to place into.
    bool PrepareLayout(int count);
};

template <typename T>
void LayoutComponent::SetData(const std::vector<T>& list,
                              const std::function<void(engine::RectTransform&, const T&, int)>& setterAction) {
    const int count = static_cast<int>(list.size());
    if (!PrepareLayout(count)) return;
    for (int i = 0; i < count; ++i) {
        engine::RectTransform* rect = PlaceItem(i, count);
        if (!rect) return;
        if (setterAction) setterAction(*rect, list[static_cast<size_t>(i)], i);
        if (auto* view = rect->GetNode().GetComponent<ILayoutGroupInterface<T>>())
            view->RefreshInfo(list[static_cast<size_t>(i)], i);
    }
}

template <typename T>
void LayoutComponent::RefreshData(const T& info, int index,
                                  const std::function<void(engine::RectTransform&, const T&, int)>& setterAction) {
    if (!node_pool || index < 0 || static_cast<size_t>(index) >= node_pool->GetList.size()) return;
    engine::Node* node = node_pool->GetList[static_cast<size_t>(index)].Get();
    if (!node) return;
    if (auto* view = node->GetComponent<ILayoutGroupInterface<T>>()) view->RefreshInfo(info, index);
    if (engine::RectTransform* rect = node->GetComponent<engine::RectTransform>(); rect && setterAction)
        setterAction(*rect, info, index);
}

}  // namespace ringmerge
