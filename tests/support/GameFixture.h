// A started game for one test: its types named, the authored tables, a fresh store, the scene its routines run on,
// a wall clock that moves only when told and the player's messages collected. The architecture is dropped before and
// after, and Restart starts the game again on the same store, as a second launch does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "game/config/ConfigManager.h"
#include "game/core/App.h"
#include "game/core/MessageHost.h"
#include "game/wiring/GameTypes.h"
#include "support/TempPrefs.h"

namespace ringmerge::test {

// Where the wall clock stands when a test begins.
inline const int64_t StartTicks = engine::DateTime::FromCivil(2024, 5, 1, 12, 0, 0);
constexpr int64_t Seconds(double seconds) {
    return engine::DateTime::SecondsToTicks(seconds);
}

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        App::Reset();
        RegisterGameTypes();
        if (ConfigManager::Instance().dict.empty()) ConfigManager::Instance().LoadConfig();
        engine::WallClock::Set(StartTicks);
        previousShower = MessageHost::SetShower([this](std::string_view text) { messages.emplace_back(text); });
    }
    void TearDown() override {
        App::Reset();
        engine::WallClock::UseSystem();
        engine::Time::SetTimeScale(1.0f);
        MessageHost::SetShower(std::move(previousShower));
    }

    static App& Game() { return App::Instance(); }
    template <typename T>
    static T& Model() {
        return *Game().GetModel<T>();
    }
    template <typename T>
    static T& System() {
        return *Game().GetSystem<T>();
    }
    // Quits (the store commits and closes) and launches again on the same file.
    void Restart() {
        App::Reset();
        prefs.Reopen();
        Game();
    }
    // Runs frames of `dt` real seconds each.
    void RunFrames(int count, float dt) {
        for (int i = 0; i < count; ++i)
            scene.Tick(dt);
    }

    testsupport::TempPrefs prefs;
    engine::Scene scene;
    std::vector<std::string> messages;

private:
    MessageHost::Shower previousShower;
};

}  // namespace ringmerge::test
