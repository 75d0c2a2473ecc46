// Board rules; each one that cannot apply returns without effect.
#include "game/world/CompoundSystem.h"

#include "game/world/BoardQueries.h"

namespace ringmerge {

// Applies the merge-board rules to the counters of the shared CompoundModule, whose pointer OnInit
// must set before any rule runs. Units enter through GeneraItem or AddMaxItem while the total is
// below the limit computed here, and Compound trades three for one. Each of these three updates
// its counters before sending its event, so listeners read the new board.
int CompoundSystem::GetItemMaxCount() const {
    return compoundModule->CurrentCapacityData.Value() * 2 + 9;
}

int CompoundSystem::CompoundItemID() const {
    for (int level = 1; level <= CompoundModule::ItemMaxLevel; ++level) {
        // The top level has nothing above it to merge into, so even three units there give -1.
        if (level > CompoundModule::ItemMaxLevel - 1) return -1;
        if (compoundModule->Item(level).Value() >= CompoundModule::CompoundCount) return level;
    }
    return -1;
}

void CompoundSystem::GeneraItem() {
    if (IsFull()) return;
    AddToProperty(compoundModule->Item(1), 1);
    AddToProperty(compoundModule->GeneratorCountData, 1);
    SendEvent(AddItemStuct{1});
}

void CompoundSystem::Compound() {
    const int id = CompoundItemID();
    if (id <= 0 || compoundModule->Item(id).Value() <= 2) return;
    AddToProperty(compoundModule->Item(id), -CompoundModule::CompoundCount);
    // id is at most 7 here, so id + 1 stays inside CompoundDict. Three units of level 2 become one
    // of level 3; the total drops by two, so no capacity check is needed.
    AddToProperty(compoundModule->Item(id + 1), 1);
    AddToProperty(compoundModule->CompoundCountData, 1);
    if (compoundModule->MaxCompoundID.Value() < id + 1) compoundModule->MaxCompoundID.SetValue(id + 1);
    SendEvent(CompoundStuct{id, id + 1});
}

bool CompoundSystem::AddMaxItem() {
    const int key = compoundModule->MaxCompoundID.Value();
    if (IsFull()) return false;
    // A granted unit leaves GeneratorCountData alone, unlike one from GeneraItem.
    AddToProperty(compoundModule->Item(key), 1);
    SendEvent(AddItemStuct{key});
    return true;
}

void CompoundSystem::IncomeUp() {
    AddToProperty(compoundModule->IncomeCountData, 1);
}

bool CompoundSystem::CanRaiseCapacity() const {
    return compoundModule->CurrentCapacityData.Value() <
           static_cast<int>(Query_CapacityMaxValue::CapacityMaxList.size()) - 1;
}

void CompoundSystem::CapacityUp() {
    if (CanRaiseCapacity()) AddToProperty(compoundModule->CurrentCapacityData, 1);
}

void CompoundSystem::SizeUp() {
    if (compoundModule->ExpandLevelData.Value() >= static_cast<int>(Query_ExpandNeedCount::ExpandNeedList.size()) - 1)
        return;
    AddToProperty(compoundModule->ExpandLevelData, 1);
    // Deliveries count towards one expansion level, so the next level starts from zero.
    compoundModule->CurrentBuildCountData.SetValue(0);
}

}  // namespace ringmerge
