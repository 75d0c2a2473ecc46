// The grid form of the recycling list: cells grouped into rows of as many cells as fit in the viewport's width. Each
// row's view is a copy of the row template holding one copy of the cell template per cell slot.
#pragma once

#include <memory>
#include <vector>

#include "engine/ui/RecyclingScrollView.h"

namespace engine {

// One cell's views; ItemIndex is the cell's index. A cell left out of the layout takes no place in its row.
class CellViewsHolder : public ViewsHolder {
public:
    bool includedInLayout = true;
};

// One row's views; ItemIndex is the row's index. Slots past the last cell are inactive.
class CellGroupViewsHolder : public ViewsHolder {
public:
    std::vector<std::unique_ptr<CellViewsHolder>> ContainingCellViewsHolders;
    int NumActiveCells = 0;
};

class RecyclingGridView : public RecyclingScrollView {
public:
    // Copied into every cell slot of a row (required, as is the row template); the cells in the layout are placed
    // side by side, cellWidth apart, along the row's bottom.
    Node* cellPrefab = nullptr;
    float cellWidth = 100.0f;

    // As many cells as fit in the viewport's width, at least one.
    int GetCellsPerGroup() const;
    // Sets the number of cells; the rows follow from the cells per row.
    void ResetCells(int count);
    int GetCellsCount() const { return cellsCount; }

protected:
    // The template of one row.
    virtual Node& GetCellGroupPrefab() = 0;
    virtual std::unique_ptr<CellGroupViewsHolder> CreateCellGroupViewsHolder() {
        return std::make_unique<CellGroupViewsHolder>();
    }
    virtual std::unique_ptr<CellViewsHolder> CreateCellViewsHolder() { return std::make_unique<CellViewsHolder>(); }
    // Shows cell `holder.ItemIndex`, and says through includedInLayout whether it takes part in the row's layout.
    virtual void UpdateCellViewsHolder(CellViewsHolder& holder) = 0;
    // Called after a row's cells were filled and laid out.
    virtual void OnCellGroupViewsHolderUpdated(CellGroupViewsHolder&) {}
    // Rebuilds the row views when the cells per row changed.
    void OnViewportSizeChanged() override;

private:
    std::unique_ptr<ViewsHolder> CreateViewsHolder(int itemIndex) final;
    void UpdateViewsHolder(ViewsHolder& holder) final;

    int cellsCount = 0;
    int builtCellsPerGroup = 0;  // the cell slots of the row views made so far
};

}  // namespace engine
