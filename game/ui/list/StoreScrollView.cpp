// Building the store list's flat cells and filling its row and cell views.
#include "game/ui/list/StoreScrollView.h"

#include "engine/scene/Node.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"
#include "game/config/StoreConfig.h"

namespace ringmerge {
namespace {

// Flattens store categories into one cell list for a recycling grid and fills the views the grid
// hands back. ResetData gives each category a row of separators, then its offers, with fillers so
// that it ends on a full row; the grid's callbacks later look cells up in Data by ItemIndex. Cells
// point at elements of CellCategories, so that vector must not be resized or replaced without
// rebuilding Data.
StoreInfoModel Slot(const StoreTypeModel& category, StoreCellType type) {
    StoreInfoModel cell;
    cell.ParentCategory = &category;
    cell.Type = type;
    return cell;
}

// Completes the last row with fillers, so that what follows starts a new row.
void PadRow(std::vector<StoreInfoModel>& cells, size_t perGroup, const StoreTypeModel& category) {
    while (cells.size() % perGroup != 0)
        cells.push_back(Slot(category, StoreCellType::Filler));
}

}  // namespace

void StoreInfoCellViewsHolder::CollectViews() {
    BG = root->Find("BG");
}

// The title and its text may be absent and stay null, but the fitter is added when missing, so the
// row update can use it unchecked.
void StoreTypeGroupViewsHolder::CollectViews() {
    TitleNode = root->Find("TitlePanel/title");
    const engine::Node* textNode = TitleNode ? TitleNode->Find("Text") : nullptr;
    Text = textNode ? textNode->GetComponent<engine::Text>() : nullptr;
    contentSizeFitterComponent = &root->GetOrAddComponent<engine::ContentSizeFitter>();
}

void StoreScrollView::ResetData(std::vector<StoreTypeModel> categories) {
    // The categories move into the member before any address is taken; pointers into the parameter
    // would dangle after the return.
    CellCategories = std::move(categories);
    const size_t perGroup = static_cast<size_t>(GetCellsPerGroup());
    std::vector<StoreInfoModel> cells;
    for (StoreTypeModel& category : CellCategories) {
        // A whole row of separators makes the title row, so checking a row's first cell is enough
        // to recognise it.
        cells.insert(cells.end(), perGroup, Slot(category, StoreCellType::Separator));
        for (StoreInfoModel& entry : category.storeInfoModels) {
            entry.ParentCategory = &category;
            const bool fullRow =
                entry.storeConfigInfo && static_cast<int>(entry.storeConfigInfo->StoreType) == kFullRowStoreType;
            // With 3 cells per row, one ordinary offer followed by a full-row offer gives 3
            // separators, the offer, 2 fillers, the full-row offer and 2 fillers: 9 cells in three
            // rows.
            if (fullRow) PadRow(cells, perGroup, category);
            cells.push_back(entry);
            if (fullRow) cells.insert(cells.end(), perGroup - 1, Slot(category, StoreCellType::Filler));
        }
        PadRow(cells, perGroup, category);
    }
    Data = std::move(cells);
    _LastKnownNumberOfCellsPerGroup = static_cast<int>(perGroup);
    Refresh();
}

void StoreScrollView::UpdateCellViewsHolder(engine::CellViewsHolder& holder) {
    auto& cell = static_cast<StoreInfoCellViewsHolder&>(holder);
    const bool entry = Data[static_cast<size_t>(cell.ItemIndex)].Type == StoreCellType::Entry;
    // Views are reused for other cells, so the state is written both ways, not just switched off
    // for fillers and separators.
    if (cell.BG) cell.BG->SetActive(entry);
    cell.includedInLayout = entry;
}

void StoreScrollView::OnCellGroupViewsHolderUpdated(engine::CellGroupViewsHolder& holder) {
    auto& row = static_cast<StoreTypeGroupViewsHolder&>(holder);
    // An empty row has no first cell to read.
    if (row.NumActiveCells == 0) return;
    const StoreInfoModel& first = Data[static_cast<size_t>(row.ContainingCellViewsHolders.front()->ItemIndex)];
    const bool title = first.Type == StoreCellType::Separator;
    if (row.TitleNode) {
        row.TitleNode->SetActive(title);
        if (title && row.Text) row.Text->SetText(first.ParentCategory->name);
    }
    // Fitting comes after the title is switched and its text set, so that the row is sized to its
    // current content.
    row.contentSizeFitterComponent->Fit();
    RequestVisibilityPass();
}

void StoreScrollView::OnViewportSizeChanged() {
    // The number of separators and fillers depends on the cells per row, so a new width needs a
    // full rebuild. ResetData moves the categories straight back into the member.
    if (GetCellsPerGroup() != _LastKnownNumberOfCellsPerGroup) ResetData(std::move(CellCategories));
}

}  // namespace ringmerge
