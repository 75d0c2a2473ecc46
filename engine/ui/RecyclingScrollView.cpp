// The visibility passes of the recycling list: choosing the items in range, recycling and filling views, placing them.
#include "engine/ui/RecyclingScrollView.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A fill that keeps changing heights could ask for passes forever; a few settle any real layout.
constexpr int kMaxPassesPerRequest = 4;

}  // namespace

void RecyclingScrollView::ResetItems(int count) {
    itemHeights.assign(static_cast<size_t>(std::max(count, 0)), defaultItemHeight);
    for (std::unique_ptr<ViewsHolder>& holder : visible)
        holder->ItemIndex = -1;
    SetScrollPosition(scrollPosition);
}

void RecyclingScrollView::SetViewportSize(Vector2 value) {
    if (viewportSize == value) return;
    viewportSize = value;
    OnViewportSizeChanged();
    ComputeVisibility();
}

void RecyclingScrollView::SetScrollPosition(float value) {
    scrollPosition = std::clamp(value, 0.0f, std::max(0.0f, ContentHeight() - viewportSize.y));
    ComputeVisibility();
}

float RecyclingScrollView::ContentHeight() const {
    float height = 0.0f;
    for (float itemHeight : itemHeights)
        height += itemHeight;
    return height;
}

float RecyclingScrollView::ItemTop(int index) const {
    float top = 0.0f;
    for (int i = 0; i < index; ++i)
        top += itemHeights[static_cast<size_t>(i)];
    return top;
}

void RecyclingScrollView::ComputeVisibility() {
    for (int pass = 0; pass < kMaxPassesPerRequest; ++pass) {
        passRequested = false;
        RunPass();
        if (!passRequested) return;
    }
}

void RecyclingScrollView::RunPass() {
    const float rangeTop = scrollPosition - margin;
    const float rangeBottom = scrollPosition + viewportSize.y + margin;
    const int count = GetItemsCount();

    // Items in range, from the first whose bottom passes the range's top to the last whose top is above its bottom.
    int first = 0;
    float top = 0.0f;
    while (first < count && top + itemHeights[static_cast<size_t>(first)] <= rangeTop)
        top += itemHeights[static_cast<size_t>(first++)];
    int last = first;
    while (last < count && top < rangeBottom)
        top += itemHeights[static_cast<size_t>(last++)];

    // Views out of range (or emptied by a reset) go to the recycled ones, inactive.
    std::vector<std::unique_ptr<ViewsHolder>> kept;
    std::vector<bool> shown(static_cast<size_t>(last - first), false);
    for (std::unique_ptr<ViewsHolder>& holder : visible) {
        if (holder->ItemIndex >= first && holder->ItemIndex < last &&
            !shown[static_cast<size_t>(holder->ItemIndex - first)]) {
            shown[static_cast<size_t>(holder->ItemIndex - first)] = true;
            kept.push_back(std::move(holder));
        } else {
            holder->root->SetActive(false);
            recycled.push_back(std::move(holder));
        }
    }
    visible = std::move(kept);

    for (int index = first; index < last; ++index) {
        if (shown[static_cast<size_t>(index - first)]) continue;
        std::unique_ptr<ViewsHolder> holder;
        if (!recycled.empty()) {
            holder = std::move(recycled.back());
            recycled.pop_back();
        } else {
            holder = CreateViewsHolder(index);
            holder->CollectViews();
            ++createdViews;
        }
        holder->ItemIndex = index;
        holder->root->SetActive(true);
        UpdateViewsHolder(*holder);
        visible.push_back(std::move(holder));
    }
    std::sort(visible.begin(), visible.end(), [](const auto& a, const auto& b) { return a->ItemIndex < b->ItemIndex; });

    // Heights as filled, then every view placed below the ones before it.
    for (const std::unique_ptr<ViewsHolder>& holder : visible)
        if (const RectTransform* rect = holder->root->GetComponent<RectTransform>())
            itemHeights[static_cast<size_t>(holder->ItemIndex)] = rect->Size().y;
    for (const std::unique_ptr<ViewsHolder>& holder : visible) {
        if (RectTransform* rect = holder->root->GetComponent<RectTransform>()) {
            rect->SetAnchorMin({0.0f, 1.0f});
            rect->SetAnchorMax({0.0f, 1.0f});
            rect->SetPivot({0.0f, 1.0f});
            rect->SetAnchoredPosition({0.0f, -ItemTop(holder->ItemIndex)});
        }
    }
    if (content) {
        content->SetSizeDelta({content->SizeDelta().x, ContentHeight()});
        content->SetAnchoredPosition({content->AnchoredPosition().x, scrollPosition});
    }
}

void RecyclingScrollView::ClearViews() {
    for (auto* list : {&visible, &recycled}) {
        for (std::unique_ptr<ViewsHolder>& holder : *list)
            GetScene().Destroy(*holder->root);
        list->clear();
    }
}

}  // namespace engine
