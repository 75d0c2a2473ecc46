// The rules of the merge board: buy a level-1 unit, merge three equal units into one of the next level, raise income
// and capacity, complete an expansion, grant a unit of the highest level; and the two events that tell views.
#pragma once

#include "game/core/ISystem.h"
#include "game/world/CompoundModule.h"

namespace ringmerge {

// One unit of level `addItemID` joined the board without a merge.
struct AddItemStuct {
    int addItemID = 0;
};

// Three units of level `beCompoundID` became one of level `compoundID`.
struct CompoundStuct {
    int beCompoundID = 0;
    int compoundID = 0;
};

class CompoundSystem : public AbstractSystem {
public:
    // The unit limit of the capacity level: 9 at level 0, 27 at level 9.
    int GetItemMaxCount() const;
    bool IsFull() const { return compoundModule->ItemCount() >= GetItemMaxCount(); }
    // The lowest level from 1 to 7 holding three or more units, or -1.
    int CompoundItemID() const;
    // Below the top capacity level, the only levels with a capacity price.
    bool CanRaiseCapacity() const;
    void GeneraItem();
    void Compound();
    bool AddMaxItem();
    void IncomeUp();
    void CapacityUp();
    void SizeUp();

protected:
    void OnInit() override { compoundModule = GetModel<CompoundModule>(); }

private:
    CompoundModule* compoundModule = nullptr;
};

}  // namespace ringmerge
