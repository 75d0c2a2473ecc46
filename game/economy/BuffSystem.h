// Buff activity and strength for the rules that read them, and the command that grants buff time.
#pragma once

#include <cstdint>

#include "game/core/AbstractParameterCommand.h"
#include "game/core/ISystem.h"
#include "game/types/BuffType.h"

namespace ringmerge::Buff {

class BuffModule;

class BuffSystem : public AbstractSystem {
public:
    // False for an untracked type (warned about).
    bool CheckBuffIsActive(BuffType type) const;
    // True while the local wall clock is strictly before `endTime`.
    static bool IsActive(int64_t endTime);
    // 0 for an untracked type (warned about), whether or not the buff is active.
    float GetBuffRatio(BuffType type) const;

protected:
    void OnInit() override;

private:
    BuffModule* buffModule = nullptr;
};

struct AddBuffStruct {
    BuffType buffType = BuffType::None;
    float second = 0.0f;
};

// Adds the seconds to a buff: an active buff is extended from its end, an expired one starts now. An untracked type
// is warned about and changes nothing.
class AddBuffTimeCommand : public AbstractParameterCommand<AddBuffStruct> {
protected:
    void OnExecute(AddBuffStruct parameter) override;
};

}  // namespace ringmerge::Buff
