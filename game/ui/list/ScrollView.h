// A plain recycling list of entries of type T: each item view is a copy of the item template under the content and
// shows its entry through the ILayoutGroupInterface<T> component on its root.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingScrollView.h"
#include "game/ui/list/ILayoutGroupInterface.h"

namespace ringmerge {

template <typename T>
class MyViewHolder : public engine::ViewsHolder {
public:
    void CollectViews() override {
        for (const std::unique_ptr<engine::Component>& component : root->Components())
            if (auto* view = dynamic_cast<ILayoutGroupInterface<T>*>(component.get())) {
                childNode = view;
                return;
            }
    }
    ILayoutGroupInterface<T>* childNode = nullptr;
};

template <typename T>
class ScrollView : public engine::RecyclingScrollView {
public:
    void Awake() override { Data.clear(); }

    // Shows Data again, after it changed.
    void Refresh() { ResetItems(static_cast<int>(Data.size())); }

    engine::Node* itemPrefab = nullptr;
    std::vector<T> Data;

protected:
    std::unique_ptr<engine::ViewsHolder> CreateViewsHolder(int) override {
        auto holder = std::make_unique<MyViewHolder<T>>();
        holder->root = &engine::Instantiate(*itemPrefab, content ? &content->GetNode() : nullptr);
        return holder;
    }
    void UpdateViewsHolder(engine::ViewsHolder& holder) override {
        auto& item = static_cast<MyViewHolder<T>&>(holder);
        if (item.childNode) item.childNode->RefreshInfo(Data[static_cast<size_t>(item.ItemIndex)], item.ItemIndex);
    }
};

}  // namespace ringmerge
