// The device settings of the player (sound, vibration) and whether this is the first start on the device, with the
// commands that switch them, play a vibration and open the rate prompt.
#pragma once

#include "engine/services/Haptics.h"
#include "game/core/BindableProperty.h"
#include "game/core/ICommand.h"
#include "game/core/IModel.h"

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

// Sets a setting to `value`, or to the opposite of its current state when built without one.
class SetBuiltSystem_SoundCommand : public AbstractCommand {
public:
    SetBuiltSystem_SoundCommand() : Negation(true) {}
    explicit SetBuiltSystem_SoundCommand(bool setting) : value(setting) {}
    bool value = false;
    bool Negation = false;

protected:
    void OnExecute() override;
};

class SetBuiltSystem_VibrationCommand : public AbstractCommand {
public:
    SetBuiltSystem_VibrationCommand() : Negation(true) {}
    explicit SetBuiltSystem_VibrationCommand(bool setting) : value(setting) {}
    bool value = false;
    bool Negation = false;

protected:
    void OnExecute() override;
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

// Opens the platform's rate prompt.
class GotoLikeInfoCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

}  // namespace ringmerge
