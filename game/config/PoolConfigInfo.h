// The rows of the pool tables. Each names the template of its pool (`Value`, a resource path); units, producers,
// bullets and materials are keyed by an int whose decimal text is the pool key, effects by their name.
#pragma once

#include <string>

#include "engine/resources/FieldReader.h"
#include "game/config/BaseConfig.h"
#include "game/config/TemplateAsset.h"

namespace ringmerge {

class IntKeyPoolConfigInfo : public BasePoolConfig {
public:
    // Keys are unit levels and producer kinds: small, and never negative.
    static constexpr int LargestKey = 1000;

    int Key = 0;
    TemplateAsset Value;

    int GetKey() const override { return Key; }
    std::string GetPoolKey() const override { return std::to_string(Key); }
    engine::Node* GetTemplate() const override { return Value.Get(); }
    void ReadFields(const engine::FieldReader& fields) {
        fields.Get("Key", Key, 0, LargestKey);
        fields.Get("Value", Value.path);
    }
};

// A unit level.
class ItemConfigInfo : public IntKeyPoolConfigInfo {
public:
    // The damage of one shot, and the level's weight in the income rate: not negative (a shot never heals nor costs
    // gold), and small enough that a board full of the top level earns within the range of a stored amount.
    static constexpr float LargestAttack = 1e12f;
    float Attack = 0.0f;

    void ReadFields(const engine::FieldReader& fields) {
        IntKeyPoolConfigInfo::ReadFields(fields);
        fields.Get("Attack", Attack, 0.0f, LargestAttack);
    }
};

// A producer kind.
class ProductConfigInfo : public IntKeyPoolConfigInfo {};
// The bullet of a unit level.
class BulletConfigInfo : public IntKeyPoolConfigInfo {};
// The material a producer kind drops.
class MaterialConfigInfo : public IntKeyPoolConfigInfo {};

class EffectConfigInfo : public BasePoolConfig {
public:
    std::string Key;
    TemplateAsset Value;
    std::string Explain;  // an authoring note, never read

    int GetKey() const override { return 0; }  // effects are found by name only
    std::string GetPoolKey() const override { return Key; }
    engine::Node* GetTemplate() const override { return Value.Get(); }
    void ReadFields(const engine::FieldReader& fields) {
        fields.Get("Key", Key);
        fields.Get("Value", Value.path);
        fields.Optional("Explain", Explain, std::string());
    }
};

}  // namespace ringmerge
