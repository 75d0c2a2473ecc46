// Loading tables by file name, the first asset of a type winning, and absent or malformed tables.
#include "game/config/ConfigManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigFixture.h"
#include "game/world/PoolTables.h"
#include "game/config/SpinConfig.h"

namespace ringmerge::test {
namespace {

using engine::LogLevel;

using ConfigManagerTest = ConfigFixture;

// The fixture has already loaded the tables, so this reads the result of that load. The closing
// warning check also covers GetConfig: fetching a table that is already held logs none.
TEST_F(ConfigManagerTest, LoadsEachTableFromTheFirstAssetNamedAfterIt) {
    EXPECT_EQ(log.Messages(LogLevel::Info), std::vector<std::string>{"加载到6个配置"});
    for (const char* name : {"ItemConfig", "EffectConfig", "LanguageConfig", "SpriteConfig", "StoreConfig"})
        EXPECT_TRUE(config.dict.contains(name)) << name;
    ItemConfig* items = config.GetConfig<ItemConfig>();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->tableList.size(), 3u);  // Config/ItemConfig, not Config/Sub/ItemConfig
    EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
}

// The log is cleared on each pass, so the second call must report afresh. The warning says the
// table was not loaded beforehand, the error that it could not be found either.
TEST_F(ConfigManagerTest, AnAbsentTableIsReportedOnEveryCall) {
    for (int call = 0; call < 2; ++call) {
        log.Clear();
        EXPECT_EQ(config.GetConfig<BulletConfig>(), nullptr);
        EXPECT_EQ(log.Messages(LogLevel::Warning), std::vector<std::string>{"资源没有被加载:BulletConfig"});
        EXPECT_EQ(log.Messages(LogLevel::Error),
                  std::vector<std::string>{"获取配置发生错误 没有找到此配置:BulletConfig"});
    }
}

TEST_F(ConfigManagerTest, AMalformedTableIsReportedWhereItIsWrongAndTreatedAsAbsent) {
    const std::vector<std::string> errors = log.Messages(LogLevel::Error);
    // One bad table gives one error, and the other six still load.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("Tables/Config/SpinConfig.json:10:")) << errors[0];
    EXPECT_NE(errors[0].find("tableList[1].RewardEnum"), std::string::npos) << errors[0];
    EXPECT_FALSE(config.dict.contains("SpinConfig"));

    // Drops the load's own error, so what follows comes from the fetch. Contains allows further
    // messages beside these two.
    log.Clear();
    EXPECT_EQ(config.GetConfig<SpinConfig>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "资源没有被加载:SpinConfig"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "获取配置发生错误 没有找到此配置:SpinConfig"));
}

TEST_F(ConfigManagerTest, AFetchedTableLoadsOnDemandOnceDropped) {
    config.Unload();
    log.Clear();
    ItemConfig* items = config.GetConfig<ItemConfig>();
    ASSERT_NE(items, nullptr);
    // A warning without an error marks a table that was missing but loaded on demand.
    EXPECT_EQ(log.Messages(LogLevel::Warning), std::vector<std::string>{"资源没有被加载:ItemConfig"});
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
    log.Clear();
    // The second fetch returns the same object and logs nothing at any level, so the table was
    // kept and not loaded again.
    EXPECT_EQ(config.GetConfig<ItemConfig>(), items);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace ringmerge::test
