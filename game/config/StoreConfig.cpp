// Reading shop offers and filtering them by type.
#include "game/config/StoreConfig.h"

#include "engine/resources/FieldReader.h"
#include "game/core/EnumName.h"

namespace ringmerge {

// Reads one offer, and picks offers by exact type or by the name of their type. Both selections
// return pointers into tableList, so a result holds only while the rows stay in place.
void StoreConfigInfo::ReadFields(const engine::FieldReader& fields) {
    fields.Get("ID", ID);
    fields.Get("Prize", Prize);
    fields.Get("PrizeType", PrizeType);
    fields.Get("Value", Value);
    fields.Optional("Img", Img, std::string());
    fields.Get("StoreType", StoreType);
    fields.Optional("Content", Content, std::string());
    fields.Optional("Arg", Arg, std::string());
}

std::vector<const StoreConfigInfo*> StoreConfig::GetStoreListByType(::ringmerge::StoreType type) const {
    std::vector<const StoreConfigInfo*> list;
    for (const StoreConfigInfo& row : tableList)
        if (row.StoreType == type) list.push_back(&row);
    return list;
}

std::vector<const StoreConfigInfo*> StoreConfig::GetBuffStoreList() const {
    std::vector<const StoreConfigInfo*> list;
    // The enumerator's name decides: Buff_Speed, Buff_Boost and Buff_Auto match, GoldEarn does
    // not. Renaming one changes this list.
    for (const StoreConfigInfo& row : tableList)
        if (EnumName(row.StoreType).starts_with("Buff")) list.push_back(&row);
    return list;
}

}  // namespace ringmerge
