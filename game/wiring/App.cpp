// Registration of the game's utilities, models and systems, in that order.
#include "game/core/App.h"

#include <memory>

#include "game/economy/BuffModule.h"
#include "game/economy/BuffSystem.h"
#include "game/economy/GoldModule.h"
#include "game/economy/OffLineTimeModule.h"
#include "game/economy/OfflineTimeSystem.h"
#include "game/economy/PlayerSystem.h"
#include "game/features/flygold/FlyGoldData.h"
#include "game/features/flygold/FlyGoldSystem.h"
#include "game/features/spin/SpinGuideModule.h"
#include "game/features/spin/SpinModule.h"
#include "game/features/spin/SpinSystem.h"
#include "game/services/AdvertisingSystem.h"
#include "game/storage/StorageData.h"
#include "game/storage/StorageEnumData.h"
#include "game/storage/SystemData.h"
#include "game/world/CompoundModule.h"
#include "game/world/CompoundSystem.h"
#include "game/wiring/GameAnswers.h"
#include "game/wiring/GameSounds.h"

namespace ringmerge {

// Fills the architecture in dependency order: storage utilities and the game's answers first, then
// the models, then the systems that work on them. One GameAnswers object links the layers, since
// the income, buff and flying-reward parts each receive it and call back through it. Those
// callbacks look up the board model and system in the architecture only when called, so
// construction here must not trigger them early.
void App::Init() {
    LogTool::Log(this, "Init");
    RegisterUtility(std::make_unique<StorageIntData>());
    RegisterUtility(std::make_unique<StorageBoolData>());
    RegisterUtility(std::make_unique<StorageDoubleData>());
    RegisterUtility(std::make_unique<StorageFloatData>());
    RegisterUtility(std::make_unique<StorageLongData>());
    RegisterUtility(std::make_unique<StorageStringData>());
    RegisterUtility(std::make_unique<StorageEnumData>());
    RegisterUtility(std::make_unique<GameAnswers>());
    // Taken from the registry because the unique_ptr has been moved in; the architecture owns the
    // object and the parts below only borrow it.
    GameAnswers& answers = *GetUtility<GameAnswers>();

    RegisterModel(std::make_unique<SystemData>());
    RegisterModel(std::make_unique<AdvertisingData>());
    RegisterModel(std::make_unique<PlayerInfo::GoldModule>());
    // ProduceSpeedSec reads CompoundModule, which is registered further down, so the rate must not
    // be asked for before that.
    RegisterModel(std::make_unique<ProduceSecModule>(&answers));
    RegisterModel(std::make_unique<SpinModule>());
    RegisterModel(std::make_unique<SpinGuideModule>());
    RegisterModel(std::make_unique<CompoundModule>());
    RegisterModel(std::make_unique<Buff::BuffModule>(
        answers, std::vector<Buff::BuffType>{Buff::BuffType::Boost, Buff::BuffType::Speed, Buff::BuffType::AutoCollect}));
    RegisterModel(std::make_unique<FlyGold::FlyGoldData>());
    RegisterModel(std::make_unique<Offline::OffLineTimeModule>());

    RegisterSystem(std::make_unique<AdvertisingSystem>());
    RegisterSystem(std::make_unique<PlayerInfo::PlayerSystem>());
    // Both flags can be set only once the system above is registered, as GetSystem looks it up.
    GetSystem<AdvertisingSystem>()->needPressAdvertising = false;
    GetSystem<AdvertisingSystem>()->needTouchAdvertising = false;
    RegisterSystem(std::make_unique<CompoundSystem>());
    RegisterSystem(std::make_unique<SpinSystem>());
    RegisterSystem(std::make_unique<Buff::BuffSystem>());
    // Of these four kinds, GetFlyBuffTime gives Boost, Coin and Speed 60 seconds and AddItem 0.
    RegisterSystem(std::make_unique<FlyGold::FlyGoldSystem>(
        answers, std::vector<FlyRewardType>{FlyRewardType::Boost, FlyRewardType::Coin, FlyRewardType::Speed,
                                          FlyRewardType::AddItem}));
    RegisterSystem(std::make_unique<Offline::OfflineTimeSystem>());
    RegisterSystem(std::make_unique<GameSounds>());
}

}  // namespace ringmerge
