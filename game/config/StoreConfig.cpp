// Reading shop offers and filtering them by type.
#include "game/config/StoreConfig.h"

#include "engine/resources/FieldReader.h"
#include "game/core/EnumName.h"

namespace ringmerge {

void StoreConfigInfo::ReadFields(const engine::FieldReader& fields) {
    // Prices and amounts are never negative, and within what a stored amount holds.
    fields.Get("ID", ID, 0, 1000);
    fields.Get("Prize", Prize, 0.0, 1e15);
    fields.Get("PrizeType", PrizeType, PrizeType::None, PrizeType::Earnings);
    fields.Get("Value", Value, 0, 1'000'000'000);
    fields.Optional("Img", Img, std::string());
    // The bounds are the first and last members of the enum, so a type added after Buff_Auto lies
    // outside them until the upper one is moved.
    fields.Get("StoreType", StoreType, StoreType::GoldEarn, StoreType::Buff_Auto);
    fields.Optional("Content", Content, std::string());
    fields.Optional("Arg", Arg, std::string());
}

// The pointers refer to rows inside tableList, so they hold only while the table keeps those rows
// in place. No match gives an empty list.
std::vector<const StoreConfigInfo*> StoreConfig::GetStoreListByType(::ringmerge::StoreType type) const {
    std::vector<const StoreConfigInfo*> list;
    for (const StoreConfigInfo& row : tableList)
        if (row.StoreType == type) list.push_back(&row);
    return list;
}

std::vector<const StoreConfigInfo*> StoreConfig::GetBuffStoreList() const {
    std::vector<const StoreConfigInfo*> list;
    // Membership follows the enumerator's spelling: Buff_Speed passes, GoldEarn does not. A new
    // "Buff..." member joins without a change here, and renaming one can drop it.
    for (const StoreConfigInfo& row : tableList)
        if (EnumName(row.StoreType).starts_with("Buff")) list.push_back(&row);
    return list;
}

}  // namespace ringmerge
