// Building row views from the row and cell templates, and filling and laying out a row's cells.
#include "engine/ui/RecyclingGridView.h"

#include <algorithm>

#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The grid maps cells onto the rows of the underlying list: ResetCells turns a cell count into a
// row count, CreateViewsHolder builds a row with a view per slot, and UpdateViewsHolder fills and
// places them. All index arithmetic relies on builtCellsPerGroup, so the views are cleared before
// it changes.
int RecyclingGridView::GetCellsPerGroup() const {
    // The fraction is dropped: a viewport of 350 with cells of 100 holds 3.
    return cellWidth > 0.0f ? std::max(1, static_cast<int>(ViewportSize().x / cellWidth)) : 1;
}

void RecyclingGridView::ResetCells(int count) {
    cellsCount = std::max(count, 0);
    const int perGroup = GetCellsPerGroup();
    if (perGroup != builtCellsPerGroup) {
        ClearViews();
        builtCellsPerGroup = perGroup;
    }
    // Rounds up, so a partly filled row counts: 10 cells at 4 per row make 3 rows.
    ResetItems((cellsCount + perGroup - 1) / perGroup);
}

void RecyclingGridView::OnViewportSizeChanged() {
    if (GetCellsPerGroup() != builtCellsPerGroup) ResetCells(cellsCount);
}

std::unique_ptr<ViewsHolder> RecyclingGridView::CreateViewsHolder(int) {
    std::unique_ptr<CellGroupViewsHolder> group = CreateCellGroupViewsHolder();
    group->root = &Instantiate(GetCellGroupPrefab(), content ? &content->GetNode() : nullptr);
    for (int slot = 0; slot < builtCellsPerGroup; ++slot) {
        std::unique_ptr<CellViewsHolder> cell = CreateCellViewsHolder();
        cell->root = &Instantiate(*cellPrefab, group->root);
        cell->CollectViews();
        group->ContainingCellViewsHolders.push_back(std::move(cell));
    }
    return group;
}

void RecyclingGridView::UpdateViewsHolder(ViewsHolder& holder) {
    auto& group = static_cast<CellGroupViewsHolder&>(holder);
    group.NumActiveCells = 0;
    int placed = 0;
    for (size_t slot = 0; slot < group.ContainingCellViewsHolders.size(); ++slot) {
        CellViewsHolder& cell = *group.ContainingCellViewsHolders[slot];
        // Row 2 with 4 slots starts at cell 8; of 10 cells it shows 8 and 9, and its last two
        // slots go inactive.
        const int index = group.ItemIndex * builtCellsPerGroup + static_cast<int>(slot);
        const bool active = index < cellsCount;
        cell.root->SetActive(active);
        cell.ItemIndex = active ? index : -1;
        if (!active) continue;
        ++group.NumActiveCells;
        // Set again before each fill, since a reused view may still carry false from an earlier
        // cell.
        cell.includedInLayout = true;
        UpdateCellViewsHolder(cell);
        if (!cell.includedInLayout) continue;
        if (RectTransform* rect = cell.root->GetComponent<RectTransform>()) {
            rect->SetAnchorMin({0.0f, 0.0f});
            rect->SetAnchorMax({0.0f, 0.0f});
            rect->SetPivot({0.0f, 0.0f});
            // Counts placed cells rather than slots, so a cell left out leaves no gap; the third
            // placed cell stands at 200 for a width of 100.
            rect->SetAnchoredPosition({static_cast<float>(placed) * cellWidth, 0.0f});
        }
        ++placed;
    }
    OnCellGroupViewsHolderUpdated(group);
}

}  // namespace engine
