// Loading and switching the device settings.
#include "game/storage/SystemData.h"

#include "engine/services/RatePrompt.h"
#include "game/core/UnRegisterEx.h"
#include "game/storage/StorageData.h"

namespace ringmerge {
namespace {

void Switch(BindableProperty<bool>& setting, bool negation, bool& value) {
    if (negation) value = !setting.Value();
    setting.SetValue(value);
}

}  // namespace

void SystemData::OnInit() {
    StorageBoolData& storage = *GetUtility<StorageBoolData>();
    SetValueAndRegister(isVibration, storage, "isVibration", true);
    SetValueAndRegister(isSound, storage, "isSound", true);
    isFirstLogin.SetValueWithoutEvent(storage.GetLocalValue("isFirstLogin", true));
    storage.SetLocalValue("isFirstLogin", false);
}

void SetBuiltSystem_SoundCommand::OnExecute() {
    Switch(GetModel<SystemData>()->isSound, Negation, value);
}

void SetBuiltSystem_VibrationCommand::OnExecute() {
    Switch(GetModel<SystemData>()->isVibration, Negation, value);
}

void PlayVibrateCommand::OnExecute() {
    if (GetModel<SystemData>()->isVibration.Value()) engine::Haptics::Play(type);
}

void GotoLikeInfoCommand::OnExecute() {
    engine::RatePrompt::ShowRate();
}

}  // namespace ringmerge
