// The store list: the store table's offers as a grid divided into categories, each category starting on a new row
// under a title row. The flat cell list is rebuilt only when the categories or the cells per row change.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/RecyclingGridView.h"

namespace engine {
class ContentSizeFitter;
class Text;
}  // namespace engine

namespace ringmerge {

class StoreConfigInfo;
class StoreTypeModel;

// The kind of a flat cell.
enum class StoreCellType { Entry = 0, Filler = 1, Separator = 2 };

// An offer of the store type with this value takes a row of its own: it starts a new row and fillers complete it.
inline constexpr int kFullRowStoreType = 4;

// One flat cell: an offer, or a filler or separator slot of a category.
class StoreInfoModel {
public:
    const StoreConfigInfo* storeConfigInfo = nullptr;  // the offer, for entries
    const StoreTypeModel* ParentCategory = nullptr;
    int Id = -1;  // the offer's ID for entries
    StoreCellType Type = StoreCellType::Entry;
};

// A category: its title and its offers in order.
class StoreTypeModel {
public:
    std::string name;
    std::vector<StoreInfoModel> storeInfoModels;

    int Count() const { return static_cast<int>(storeInfoModels.size()); }
    const StoreInfoModel& operator[](int index) const { return storeInfoModels[static_cast<size_t>(index)]; }
};

class StoreTypeGridParams {
public:
    engine::Node* _CellGroupPrefab = nullptr;
};

// A cell's views: its visible part is the child node "BG".
class StoreInfoCellViewsHolder : public engine::CellViewsHolder {
public:
    void CollectViews() override;
    engine::Node* BG = nullptr;
};

// A row's views: the title panel at "TitlePanel/title" with its "Text", and a fitter sizing the row to its content.
class StoreTypeGroupViewsHolder : public engine::CellGroupViewsHolder {
public:
    void CollectViews() override;
    engine::Node* TitleNode = nullptr;
    engine::Text* Text = nullptr;
    engine::ContentSizeFitter* contentSizeFitterComponent = nullptr;
};

class StoreScrollView : public engine::RecyclingGridView {
public:
    void Awake() override { Data.clear(); }

    // Shows a new set of categories; their cells point into the copy kept here.
    void ResetData(std::vector<StoreTypeModel> categories);
    // Tells the grid the number of cells in Data.
    void Refresh() { ResetCells(static_cast<int>(Data.size())); }

    std::vector<StoreInfoModel> Data;
    std::vector<StoreTypeModel> CellCategories;
    int _LastKnownNumberOfCellsPerGroup = 0;
    StoreTypeGridParams _Params;

protected:
    engine::Node& GetCellGroupPrefab() override { return *_Params._CellGroupPrefab; }
    std::unique_ptr<engine::CellGroupViewsHolder> CreateCellGroupViewsHolder() override {
        return std::make_unique<StoreTypeGroupViewsHolder>();
    }
    std::unique_ptr<engine::CellViewsHolder> CreateCellViewsHolder() override {
        return std::make_unique<StoreInfoCellViewsHolder>();
    }
    void UpdateCellViewsHolder(engine::CellViewsHolder& holder) override;
    void OnCellGroupViewsHolderUpdated(engine::CellGroupViewsHolder& holder) override;
    void OnViewportSizeChanged() override;
};

}  // namespace ringmerge
