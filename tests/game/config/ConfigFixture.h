// A scene with the tables of tests/assets/Tables loaded, and the log collected from before the load; the tables are
// dropped again afterwards so that every test starts cold.
#pragma once

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "game/wiring/GameTypes.h"
#include "game/config/ConfigManager.h"
#include "tests/assets/TestAssets.h"

namespace ringmerge::test {

class ConfigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(TestAssetRoot() / "Tables");
        RegisterGameTypes();
        config.Unload();
        config.LoadConfig();
    }
    void TearDown() override {
        config.Unload();
        engine::Resources::SetRoot({});
    }

    engine::Scene scene;
    engine::LogCapture log;
    ConfigManager& config = ConfigManager::Instance();
};

}  // namespace ringmerge::test
