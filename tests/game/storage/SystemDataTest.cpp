/*
 * Checks the player's settings, the first-login flag and the commands that change or use them. The
 * models live in the App singleton: a reset drops them, and the next access builds them again from
 * the stored preferences, which is how a restart is imitated.
 */
#include "game/storage/SystemData.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/services/RatePrompt.h"
#include "game/core/App.h"
#include "game/storage/LocalSave.h"
#include "support/TempPrefs.h"

namespace ringmerge {
namespace {

class SystemDataTest : public ::testing::Test {
protected:
    // The App and the haptics record are shared by the whole process, so both start fresh for each
    // test.
    void SetUp() override {
        App::Reset();
        engine::Haptics::ClearRecord();
    }
    // Runs before the fixture's members are destroyed, so no model outlives the preferences or the
    // scene.
    void TearDown() override { App::Reset(); }
    SystemData& Data() { return *App::Instance().GetModel<SystemData>(); }
    // A second start of the game on the same device.
    void Restart() {
        // The models go first, so none of them is still alive while the store is reopened.
        App::Reset();
        prefs.Reopen();
    }
    testsupport::TempPrefs prefs;
    // The architecture starts routines on the scene the game runs in.
    engine::Scene scene;
};

TEST_F(SystemDataTest, OnlyTheFirstStartIsTheFirstLogin) {
    EXPECT_TRUE(Data().isFirstLogin.Value());
    // The first access has already stored 0 for the next start, while the value in memory stays
    // true for this session.
    EXPECT_EQ(LocalSave::GetInt("isFirstLogin", 7), 0);
    Data().isFirstLogin.SetValue(true);  // not stored
    Restart();
    EXPECT_FALSE(Data().isFirstLogin.Value());
}

TEST_F(SystemDataTest, SwitchingASettingTwiceRestoresItAndStoresEachChange) {
    App& app = App::Instance();
    EXPECT_TRUE(Data().isSound.Value());
    // Without an argument the command flips the setting, here from true to false and then back;
    // with one it sets the given value.
    app.SendCommand(SetBuiltSystem_SoundCommand());
    EXPECT_EQ(LocalSave::GetInt("isSound", 7), 0);
    app.SendCommand(SetBuiltSystem_SoundCommand());
    EXPECT_EQ(LocalSave::GetInt("isSound", 7), 1);
    app.SendCommand(SetBuiltSystem_VibrationCommand(false));
    Restart();
    EXPECT_TRUE(Data().isSound.Value());
    EXPECT_FALSE(Data().isVibration.Value());
}

TEST_F(SystemDataTest, VibrationPlaysOnlyWhenAllowedAndTheRatePromptOpens) {
    App& app = App::Instance();
    app.SendCommand(PlayVibrateCommand());
    app.SendCommand(PlayVibrateCommand(engine::HapticPreset::SoftImpact));
    app.SendCommand(SetBuiltSystem_VibrationCommand(false));
    app.SendCommand(PlayVibrateCommand());
    // Three plays were asked for. The first used the default preset, Selection, and the third came
    // after vibration was switched off.
    EXPECT_EQ(engine::Haptics::Played(),
              (std::vector<engine::HapticPreset>{engine::HapticPreset::Selection, engine::HapticPreset::SoftImpact}));
    // The counter is process-wide, so only its increase is compared.
    const int shown = engine::RatePrompt::ShownCount();
    app.SendCommand(GotoLikeInfoCommand());
    EXPECT_EQ(engine::RatePrompt::ShownCount(), shown + 1);
}

}  // namespace
}  // namespace ringmerge
