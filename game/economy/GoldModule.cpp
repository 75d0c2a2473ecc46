// Loading, storing and re-keying the currencies.
#include "game/economy/GoldModule.h"

#include <utility>

#include "engine/prefs/Prefs.h"

#include "game/storage/StorageData.h"
#include "game/types/StoredRange.h"

namespace ringmerge::PlayerInfo {

// Keeps two currency properties in step with storage under keys built from a prefix. The
// constructor sets the first prefix, OnInit loads the amounts and then registers the listeners
// that store later changes, and ChangeKey switches the prefix and reloads.
GoldModule::GoldModule() {
    SetKey("Player");
}

BindableProperty<double>* GoldModule::GetCurrency(PrizeType type) {
    switch (type) {
        case PrizeType::Gold:
            return &Gold;
        case PrizeType::Diamond:
            return &Diamond;
        default:
            return nullptr;
    }
}

void GoldModule::SetKey(std::string newKey) {
    key = std::move(newKey);
    goldKey = key + "_Gold_World_0";
    diamondKey = key + "_Diamond_World_0";
}

// Gold ticks up with every hit and delivery, so its writes may wait for the store's pace; the currency commands
// (purchases and rewards) make their changes due at once.
void GoldModule::PaceGold() const {
    engine::Prefs::Store().PaceKey(goldKey);
}

void GoldModule::OnInit() {
    StorageDoubleData& storage = *GetUtility<StorageDoubleData>();
    Gold.SetValueWithoutEvent(ReadInRange(storage, goldKey, 0.0, StoredAmount));
    Diamond.SetValueWithoutEvent(ReadInRange(storage, diamondKey, 0.0, StoredAmount));
    PaceGold();
    // The listeners read the current keys at each write, so ChangeKey redirects them.
    Gold.Register([this, &storage](double value) { storage.SetLocalValue(goldKey, value); });
    Diamond.Register([this, &storage](double value) { storage.SetLocalValue(diamondKey, value); });
}

void GoldModule::ChangeKey(std::string newKey) {
    SetKey(std::move(newKey));
    PaceGold();
    StorageDoubleData& storage = *GetUtility<StorageDoubleData>();
    Gold.SetValue(ReadInRange(storage, goldKey, 0.0, StoredAmount));
    Diamond.SetValue(ReadInRange(storage, diamondKey, 0.0, StoredAmount));
}

}  // namespace ringmerge::PlayerInfo
