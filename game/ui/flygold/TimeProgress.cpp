// The two buff timers, stepped each frame on the local wall clock.
#include "game/ui/flygold/TimeProgress.h"

#include "engine/resources/FieldReader.h"
#include "engine/text/Format.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "game/economy/BuffModule.h"

namespace ringmerge::FlyGold {

// Keeps two buff timers up to date by polling: each frame Update passes a buff's node, label and
// last written second to ShowBuff, which compares the buff's end time with the wall clock. The
// node is switched every frame, while the text is rewritten only when the whole second changes.
void TimeProgress::ReadFields(const engine::FieldReader& fields) {
    ControlViewComponent::ReadFields(fields);
    fields.Optional("Boost", Boost, engine::Ref<engine::Node>{});
    fields.Optional("Speed", Speed, engine::Ref<engine::Node>{});
    fields.Optional("lb_BoostTime", lb_BoostTime, engine::Ref<engine::Text>{});
    fields.Optional("lb_SpeedTime", lb_SpeedTime, engine::Ref<engine::Text>{});
}

void TimeProgress::Update() {
    ShowBuff(Buff::BuffType::Boost, Boost.Get(), lb_BoostTime.Get(), shownBoostSeconds);
    ShowBuff(Buff::BuffType::Speed, Speed.Get(), lb_SpeedTime.Get(), shownSpeedSeconds);
}

void TimeProgress::ShowBuff(Buff::BuffType type, engine::Node* timer, engine::Text* label, int64_t& shownSeconds) {
    const Buff::BuffModuleInfo* info = GetModel<Buff::BuffModule>()->GetBuffInfoByType(type);
    if (!info || !timer) return;
    const int64_t left = info->BuffEndTime() - engine::WallClock::Now();
    // Below one second the timer is still shown, reading 0m0s, and it goes once nothing is left.
    timer->SetActive(left > 0);
    if (left <= 0) return;
    // The minutes and seconds components of the time left, as a time span gives them.
    const int64_t seconds = left / engine::DateTime::TicksPerSecond;
    // The remembered second still matches the label after the timer was hidden, so it needs no
    // reset. 125 seconds give 2m5s, and so do 3725, as hours are not shown.
    if (seconds == shownSeconds) return;
    shownSeconds = seconds;
    if (label) label->SetText(engine::Format("{0}m{1}s", (seconds / 60) % 60, seconds % 60));
}

}  // namespace ringmerge::FlyGold
