// A virtualised vertical list: it keeps views only for the items in the viewport plus a margin, recycles the views
// that scroll out for the items that scroll in, and asks its subclass to make and fill them. RecyclingGridView
// groups cells into rows of as many cells as fit in the viewport's width.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class Node;
class RectTransform;

// The views of one item: its root node under the content, and the item it shows (-1: none yet).
class ViewsHolder {
public:
    virtual ~ViewsHolder() = default;
    // Looks up the parts the holder fills, under `root`; called once, when the holder is made.
    virtual void CollectViews() {}
    Node* root = nullptr;
    int ItemIndex = -1;
};

class RecyclingScrollView : public Component {
public:
    // The parent of the item views; it moves up by the scroll position and is as tall as every item together.
    RectTransform* content = nullptr;
    // The height of an item before its view has been filled and measured.
    float defaultItemHeight = 100.0f;
    // How far above and below the viewport views are still kept.
    float margin = 0.0f;

    // Sets the number of items; every visible view is filled again.
    void ResetItems(int count);
    int GetItemsCount() const { return static_cast<int>(itemHeights.size()); }

    Vector2 ViewportSize() const { return viewportSize; }
    void SetViewportSize(Vector2 value);
    float ScrollPosition() const { return scrollPosition; }
    // Scrolls to `value` pixels below the top, clamped to the content, and runs a visibility pass.
    void SetScrollPosition(float value);
    float ContentHeight() const;

    // Recycles the views of items out of range, fills views for the items that came into range, places them and
    // measures their heights; repeats while a fill asked for another pass (at most a few times).
    void ComputeVisibility();
    // Asks for another pass after the current one, as when a filled view changed its height.
    void RequestVisibilityPass() { passRequested = true; }

    // The views in use, in item order.
    const std::vector<std::unique_ptr<ViewsHolder>>& VisibleItems() const { return visible; }
    int RecycledCount() const { return static_cast<int>(recycled.size()); }
    // How many holders were ever made; recycling keeps it flat while scrolling.
    int CreatedViewsCount() const { return createdViews; }

protected:
    // Makes the views for an item, its root under `content`; the holder's views are then collected.
    virtual std::unique_ptr<ViewsHolder> CreateViewsHolder(int itemIndex) = 0;
    // Shows item `holder.ItemIndex` in the holder's views.
    virtual void UpdateViewsHolder(ViewsHolder& holder) = 0;
    virtual void OnViewportSizeChanged() {}
    // Destroys every view, as when the shape of the views changes.
    void ClearViews();

private:
    void RunPass();
    float ItemTop(int index) const;

    Vector2 viewportSize{400.0f, 600.0f};
    float scrollPosition = 0.0f;
    std::vector<float> itemHeights;
    std::vector<std::unique_ptr<ViewsHolder>> visible;
    std::vector<std::unique_ptr<ViewsHolder>> recycled;
    int createdViews = 0;
    bool passRequested = false;
};

}  // namespace engine
