// The device settings of the player (sound, vibration) and whether this is the first start on the device, with the
// commands that switch them, play a vibration or a sound effect, and open the rate prompt.
#pragma once

#include "engine/services/Haptics.h"
#include "game/core/BindableProperty.h"
#include "game/core/ICommand.h"
#include "game/core/IModel.h"
#include "game/types/SoundEffect.h"

namespace ringmerge {

class SystemData : public AbstractModel {
public:
    BindableProperty<bool> isVibration{true};
    BindableProperty<bool> isSound{true};
    // True only during the run in which the key was absent; later changes are not stored.
    BindableProperty<bool> isFirstLogin{true};

protected:
    void OnInit() override;
};

// Sets one of the two settings to `value`, or to the opposite of its current state when built without one.
template <BindableProperty<bool> SystemData::*Setting>
class SetBuiltSystemCommand : public AbstractCommand {
public:
    SetBuiltSystemCommand() : Negation(true) {}
    explicit SetBuiltSystemCommand(bool setting) : value(setting) {}
    bool value = false;
    bool Negation = false;

protected:
    void OnExecute() override {
        BindableProperty<bool>& setting = GetModel<SystemData>()->*Setting;
        if (Negation) value = !setting.Value();
        setting.SetValue(value);
    }
};

class SetBuiltSystem_SoundCommand : public SetBuiltSystemCommand<&SystemData::isSound> {
public:
    using SetBuiltSystemCommand::SetBuiltSystemCommand;
};

class SetBuiltSystem_VibrationCommand : public SetBuiltSystemCommand<&SystemData::isVibration> {
public:
    using SetBuiltSystemCommand::SetBuiltSystemCommand;
};

// Plays the preset when vibration is allowed.
class PlayVibrateCommand : public AbstractCommand {
public:
    PlayVibrateCommand() = default;
    explicit PlayVibrateCommand(engine::HapticPreset preset) : type(preset) {}
    engine::HapticPreset type = engine::HapticPreset::Selection;

protected:
    void OnExecute() override;
};

// Plays the effect when sound is allowed.
class PlaySoundCommand : public AbstractCommand {
public:
    explicit PlaySoundCommand(SoundEffect sound) : effect(sound) {}
    SoundEffect effect;

protected:
    void OnExecute() override;
};

// Opens the platform's rate prompt.
class GotoLikeInfoCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

}  // namespace ringmerge
