// The time left on the Boost and Speed buffs: each timer shows while its buff runs, as minutes and seconds.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "game/core/ControlViewComponent.h"
#include "game/types/BuffType.h"

namespace ringmerge::FlyGold {

class TimeProgress : public ControlViewComponent {
public:
    engine::Ref<engine::Node> Boost;
    engine::Ref<engine::Node> Speed;
    engine::Ref<engine::Text> lb_BoostTime;
    engine::Ref<engine::Text> lb_SpeedTime;

    void ReadFields(const engine::FieldReader& fields) override;
    void Update() override;

private:
    static constexpr int64_t NotShown = std::numeric_limits<int64_t>::min();

    // The whole seconds a text shows, so that it is written only when they change.
    void ShowBuff(Buff::BuffType type, engine::Node* timer, engine::Text* label, int64_t& shownSeconds);

    int64_t shownBoostSeconds = NotShown;
    int64_t shownSpeedSeconds = NotShown;
};

}  // namespace ringmerge::FlyGold
