// Loading and switching the device settings.
#include "game/storage/SystemData.h"

#include "engine/services/RatePrompt.h"
#include "engine/services/Sound.h"
#include "game/core/UnRegisterEx.h"
#include "game/storage/StorageData.h"

namespace ringmerge {

// Restores the two device switches and the first-start flag through the bool storage. The play
// commands look up their switch at each execution, so a change counts from the next sound or
// vibration.
void SystemData::OnInit() {
    StorageBoolData& storage = *GetUtility<StorageBoolData>();
    SetValueAndRegister(isVibration, storage, "isVibration", true);
    SetValueAndRegister(isSound, storage, "isSound", true);
    // Must come before the write below: an absent key reads as true here, while the false stored
    // next is what later starts read.
    isFirstLogin.SetValueWithoutEvent(storage.GetLocalValue("isFirstLogin", true));
    storage.SetLocalValue("isFirstLogin", false);
}

void PlayVibrateCommand::OnExecute() {
    if (GetModel<SystemData>()->isVibration.Value()) engine::Haptics::Play(type);
}

void PlaySoundCommand::OnExecute() {
    if (GetModel<SystemData>()->isSound.Value()) engine::Sound::Play(NameOf(effect));
}

void GotoLikeInfoCommand::OnExecute() {
    engine::RatePrompt::ShowRate();
}

}  // namespace ringmerge
