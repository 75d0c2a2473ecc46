// The clips come from the assets' Sounds folder; each event sends the effect's command, which asks the setting.
#include "game/wiring/GameSounds.h"

#include <string>

#include "engine/resources/Resources.h"
#include "engine/services/Sound.h"
#include "game/core/ButtonPressEvent.h"
#include "game/economy/GoldModule.h"
#include "game/economy/GoldSource.h"
#include "game/features/flygold/FlyGoldCommands.h"
#include "game/storage/SystemData.h"
#include "game/types/PrizeStruct.h"
#include "game/world/CompoundSystem.h"

namespace ringmerge {
namespace {

// A listener's command, sent through the architecture the system belongs to.
void Play(IArchitecture& architecture, SoundEffect effect) {
    architecture.SendCommand(PlaySoundCommand(effect));
}

}  // namespace

void GameSounds::OnInit() {
    for (const std::string_view name : SoundEffectNames)
        engine::Sound::Load(name, engine::Resources::Root() / "Sounds" / (std::string(name) + ".wav"));
    IArchitecture& game = *GetArchitecture();
    RegisterEvent<ButtonPressEvent>([&game](const ButtonPressEvent&) { Play(game, SoundEffect::Tap); });
    RegisterEvent<CompoundStuct>([&game](const CompoundStuct&) { Play(game, SoundEffect::Merge); });
    RegisterEvent<FlyGold::FlyRewardPayout>([&game](const FlyGold::FlyRewardPayout&) {
        Play(game, SoundEffect::Reward);
    });
    RegisterEvent<PrizeStruct>([&game](const PrizeStruct&) {
        if (GoldSourceScope::Current() == GoldSource::Wheel) Play(game, SoundEffect::Prize);
    });
    // The world pays its gold straight into the purse, without a currency event.
    BindableProperty<double>& gold = GetModel<PlayerInfo::GoldModule>()->Gold;
    gold.Register([&game, last = gold.Value()](double now) mutable {
        if (now < last)
            Play(game, SoundEffect::Buy);
        else if (GoldSourceScope::Current() == GoldSource::Site)
            Play(game, SoundEffect::Coin);
        last = now;
    });
    GetModel<SystemData>()->isSound.Register([](bool on) {
        if (!on) engine::Sound::Mixer().StopAll();
    });
}

}  // namespace ringmerge
