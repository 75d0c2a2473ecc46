// The prize wheel's segments: row k is segment k, with the kind and amount of its reward.
#pragma once

#include "engine/resources/FieldReader.h"
#include "game/config/BaseConfigurationTable.h"
#include "game/types/PrizeStruct.h"

namespace ringmerge {

class SpinInfo : public BaseConfig {
public:
    int ID = 0;
    PrizeType RewardEnum = PrizeType::None;
    int RewardValue = 0;  // an amount, or seconds of income for Earnings
    float Angle = 0.0f;   // authored for the artists; segment angles follow from the row count

    int GetKey() const override { return ID; }
    // Rewards are never negative: a wheel that took currency would save amounts the next start rejects.
    void ReadFields(const engine::FieldReader& fields) {
        fields.Get("ID", ID, 0, 1000);
        fields.Get("RewardEnum", RewardEnum, PrizeType::None, PrizeType::Earnings);
        fields.Get("RewardValue", RewardValue, 0, 1'000'000'000);
        fields.Optional("Angle", Angle, 0.0f, -360.0f, 360.0f);
    }
};

class SpinConfig : public BaseConfigurationTable<SpinInfo> {};

}  // namespace ringmerge
