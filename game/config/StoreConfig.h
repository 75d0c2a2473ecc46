// The shop offers: gold for diamonds and the timed buffs, each with its price, its currency and what it grants.
#pragma once

#include <string>
#include <vector>

#include "game/config/BaseConfigurationTable.h"
#include "game/types/PrizeStruct.h"

namespace ringmerge {

enum class StoreType { GoldEarn = 0, Buff_Speed = 1, Buff_Boost = 2, Buff_Auto = 3 };

class StoreConfigInfo : public BaseConfig {
public:
    int ID = 0;
    double Prize = 0.0;
    ::ringmerge::PrizeType PrizeType = ::ringmerge::PrizeType::Gold;  // the currency of the price
    int Value = 0;                                                    // the amount granted
    std::string Img;                                                  // a sprite name
    ::ringmerge::StoreType StoreType = ::ringmerge::StoreType::GoldEarn;
    std::string Content;
    std::string Arg;

    int GetKey() const override { return ID; }
    void ReadFields(const engine::FieldReader& fields);
};

class StoreConfig : public BaseConfigurationTable<StoreConfigInfo> {
public:
    // The offers of one type, in table order.
    std::vector<const StoreConfigInfo*> GetStoreListByType(StoreType type) const;
    std::vector<const StoreConfigInfo*> GetGoldStoreList() const { return GetStoreListByType(StoreType::GoldEarn); }
    // The offers whose type is a buff ("Buff_..."), in table order.
    std::vector<const StoreConfigInfo*> GetBuffStoreList() const;
};

}  // namespace ringmerge
