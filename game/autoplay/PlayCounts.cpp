// The events behind each count: a flying reward's payout, a wheel's result, and a gold change credited as offline pay.
#include "game/autoplay/PlayCounts.h"

#include "game/core/App.h"
#include "game/economy/GoldSource.h"
#include "game/features/flygold/FlyGoldCommands.h"
#include "game/features/spin/SpinSystem.h"
#include "game/types/PrizeStruct.h"

namespace ringmerge {

void PlayCounts::Attach() {
    attached = true;
    App& app = App::Instance();
    handles[0] = app.RegisterEvent<FlyGold::FlyRewardPayout>([this](const FlyGold::FlyRewardPayout&) {
        ++flyRewardsTaken;
    });
    handles[1] = app.RegisterEvent<SpinResult>([this](const SpinResult&) { ++spins; });
    handles[2] = app.RegisterEvent<PrizeStruct>([this](const PrizeStruct& change) {
        if (change.prize == PrizeType::Gold && GoldSourceScope::Current() == GoldSource::Offline)
            offlineIncomeTaken += change.changeValue;
    });
}

PlayCounts::~PlayCounts() {
    for (UnRegisterHandle& handle : handles)
        handle.UnRegister();
}

}  // namespace ringmerge
