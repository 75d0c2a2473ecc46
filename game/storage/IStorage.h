// The typed storage role: a utility that reads and writes values of one type under preference-store keys.
#pragma once

#include <string_view>

#include "game/core/IUtility.h"

namespace ringmerge {

template <typename T>
class IStorage : public IUtility {
public:
    virtual void SetLocalValue(std::string_view saveKey, T value) = 0;
    // `defaultValue` when the key is absent.
    virtual T GetLocalValue(std::string_view saveKey, T defaultValue) = 0;
};

}  // namespace ringmerge
