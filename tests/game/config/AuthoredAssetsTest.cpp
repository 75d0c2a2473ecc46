// The game's own assets: every table and template loads and every start-up pool fills without a warning or an
// error, and the authored numbers keep the promises the rules rely on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/LogCapture.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/wiring/GameTypes.h"
#include "game/config/ConfigManager.h"
#include "game/config/EffectConfig.h"
#include "game/config/General.h"
#include "game/config/LanguageConfig.h"
#include "game/world/PoolTables.h"
#include "game/config/SpinConfig.h"
#include "game/config/SpriteConfig.h"
#include "game/wiring/StartupPools.h"
#include "game/config/StoreConfig.h"
#include "game/config/WindowConfigs.h"
#include "game/core/App.h"
#include "game/pool/NodePoolManager.h"
#include "game/ui/TextComponent.h"
#include "game/ui/WindowInfo.h"
#include "support/TempPrefs.h"

namespace ringmerge::test {
namespace {

using engine::LogLevel;

// Runs the shared ConfigManager on the game's default asset root, loaded anew for each test, and
// judges the result by table lookups, pool counts and the captured log. The capture is a member,
// so it exists before SetUp loads the tables and holds whatever the load wrote. Table<T>() hands a
// test its loaded table. The picture test goes round the tables instead: it reads the JSON files
// from disk and lets CollectSprites gather the names. ConfigManager and App outlive a single test,
// so both are cleared before and after each one.
class AuthoredAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root has to be set before LoadConfig, because a fixture on test assets may have
        // pointed it elsewhere; Unload drops tables an earlier test may have left.
        engine::Resources::SetRoot({});
        RegisterGameTypes();
        config.Unload();
        config.LoadConfig();
        App::Reset();
    }
    void TearDown() override {
        // The app goes first, while the tables it may still read are loaded. The fixture's scene
        // and store are also still there, since members are destroyed only after TearDown.
        App::Reset();
        config.Unload();
    }

    template <typename T>
    T& Table() {
        T* table = config.GetConfig<T>();
        EXPECT_NE(table, nullptr) << TypeName<T>();
        return *table;
    }

    engine::LogCapture log;
    // Windows that read the game's models when they are created start the game on this store.
    testsupport::TempPrefs prefs;
    // Declared after the log and the store, so it is destroyed before them and its nodes go while
    // both still exist.
    engine::Scene scene;
    ConfigManager& config = ConfigManager::Instance();
};

TEST_F(AuthoredAssetsTest, EverythingLoadsAndFillsWithACleanLog) {
    // The whole list is compared, so this one line, saying that 12 configs were loaded, must be
    // the only Info message of the set-up. A table more or less changes the number. It is read
    // before the steps below can add messages.
    EXPECT_EQ(log.Messages(LogLevel::Info), std::vector<std::string>{"加载到12个配置"});
    // Has to come before the windows are created, as one of them takes a node from these pools.
    FillStartupPools();
    // A copy, so that appending the other windows below leaves the loaded table as it is.
    std::vector<std::string> windows = Table<LauchConfig>().LauchUIList;
    for (const std::string& path : Table<UIConfig>().UIWinList)
        windows.push_back(path);
    for (const std::string& path : windows) {
        engine::Node* window = engine::Instantiate(path);
        ASSERT_NE(window, nullptr) << path;
        EXPECT_NE(window->GetComponent<WindowInfo>(), nullptr) << path;
    }
    // One frame is run before the log is read, so that what the new nodes log on their first tick
    // counts too.
    scene.Tick(0.02f);
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(log.Messages(LogLevel::Warning).empty()) << log.Messages(LogLevel::Warning).front();
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty()) << log.Messages(LogLevel::Error).front();

    BufferPool::NodePoolManager& nodePools = BufferPool::NodePoolManager::Instance();
    // Of the two fingers, the wheel window has taken one for its tutorial.
    EXPECT_EQ(nodePools.GetPool(BufferPool::PoolType::Finger)->IdleCount(), 1u);
    EXPECT_EQ(nodePools.GetPool(BufferPool::PoolType::TextAnimation)->IdleCount(), 50u);
    // The floating texts come with their own component, its moving part holding the text.
    const TextComponent* text = nodePools.GetNode<TextComponent>(BufferPool::PoolType::TextAnimation, nullptr);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->MoveNode, nullptr);
    EXPECT_EQ(text->MoveNode->Name(), "MoveNode");
    EXPECT_EQ(text->lb.Get(), text->MoveNode->GetComponent<engine::Text>());
    // Sizes are given in row order and found through each row's pool key. The count is asserted
    // first: two rows sharing a key would leave fewer pools than rows. That assert leaves only the
    // lambda, so the tables after it are still checked.
    const auto expectPools = [](const auto& table, size_t rows, const std::vector<size_t>& sizes) {
        ASSERT_EQ(table.poolDict.size(), rows);
        for (size_t i = 0; i < rows; ++i)
            EXPECT_EQ(table.poolDict.at(table.tableList[i].GetPoolKey())->IdleCount(), sizes[i]) << i;
    };
    expectPools(Table<ItemConfig>(), 8, std::vector<size_t>(8, 15));
    expectPools(Table<ProductConfig>(), 7, std::vector<size_t>(7, 50));
    expectPools(Table<BulletConfig>(), 8, std::vector<size_t>(8, 20));
    expectPools(Table<EffectConfig>(), 4, {150, 50, 50, 1});
    expectPools(Table<MaterialConfig>(), 7, std::vector<size_t>(7, 200));
}

TEST_F(AuthoredAssetsTest, TheRowsTheRulesNameArePresent) {
    const ItemConfig& items = Table<ItemConfig>();
    ASSERT_NE(items.GetConfigInfoByKey(1), nullptr);
    EXPECT_EQ(items.GetConfigInfoByKey(1)->Attack, 2.0f);
    // Must be strictly more than triple: level 1 has attack 2, three of them make 6, so level 2
    // needs more than 6. At exactly 6 a merge would add no attack.
    for (int level = 1; level < 8; ++level) {  // a merged unit beats the three it was made of
        // Needs no null check of its own: level 1 was asserted above, and each later level was the
        // merged row of the round before.
        const ItemConfigInfo* parts = items.GetConfigInfoByKey(std::vector<int>{level});
        const ItemConfigInfo* merged = items.GetConfigInfoByKey(std::vector<int>{level + 1});
        ASSERT_NE(merged, nullptr) << level + 1;
        EXPECT_GT(merged->Attack, 3 * parts->Attack) << level + 1;
    }
    for (int kind = 1; kind <= 7; ++kind) {
        EXPECT_NE(Table<ProductConfig>().GetConfigInfoByKey(kind), nullptr) << kind;
        EXPECT_NE(Table<MaterialConfig>().GetConfigInfoByKey(kind), nullptr) << kind;
    }
    for (int level = 1; level <= 8; ++level)
        EXPECT_NE(Table<BulletConfig>().GetConfigInfoByKey(level), nullptr) << level;

    const EffectConfig& effects = Table<EffectConfig>();
    // Compared by position, not just by presence, because start-up pool sizes go by row:
    // FireEffect gets 150, the two Boom effects 50 each and ExpandEffect 1. Swapping rows would
    // swap their sizes.
    const std::vector<std::string> effectKeys = {"FireEffect", "BoomGoldEffect", "BoomEffect", "ExpandEffect"};
    for (size_t i = 0; i < effectKeys.size(); ++i)
        EXPECT_EQ(effects.tableList[i].Key, effectKeys[i]);
    for (const char* name : {"Gold", "Diamond", "FlyMainSpeed", "FlyMainCoin", "FlyMainBoost", "FlyMainAuto"})
        EXPECT_NE(Table<SpriteConfig>().GetConfigInfoByKey(name), nullptr) << name;
    EXPECT_NE(Table<LanguageConfig>().GetConfigInfoByKey("Message_NoReadyAD"), nullptr);
    // The arguments fill the text in list order, so 4 stands before the slash and 10 after it.
    EXPECT_EQ(Table<LanguageConfig>().GetStringContent("SpinADCount", std::vector<std::string>{"4", "10"}),
              "Free spins today: 4/10");

    const SpinConfig& spin = Table<SpinConfig>();
    // Together with the loop below this rules out gaps and duplicates: eight rows that answer to
    // eight different keys leave no row over.
    ASSERT_EQ(spin.tableList.size(), 8u);
    for (int id = 1; id <= 8; ++id)  // keys 1 to N without gaps; the free spin lands on 2
        EXPECT_NE(spin.GetConfigInfoByKey(id), nullptr) << id;
    const StoreConfig& store = Table<StoreConfig>();
    for (StoreType type : {StoreType::GoldEarn, StoreType::Buff_Speed, StoreType::Buff_Boost, StoreType::Buff_Auto})
        EXPECT_FALSE(store.GetStoreListByType(type).empty()) << static_cast<int>(type);
    // An offer names its picture by a key of the sprite table, so a mistyped Img shows up here
    // with the offer's ID.
    for (const StoreConfigInfo& offer : store.tableList)
        EXPECT_NE(Table<SpriteConfig>().GetConfigInfoByKey(offer.Img), nullptr) << offer.ID;
    EXPECT_EQ(config.general()->TransparentMaterial.color.a, 0.35f);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

// Collects the picture names of every "sprite" (a template's image) and "ImageSprite" (a sprite table row) below
// `value`, with where they stand.
void CollectSprites(const nlohmann::json& value, const std::string& where, std::vector<std::string>& names,
                    std::vector<std::string>& places) {
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            // Only a string counts as a picture name here. A "sprite" member of another type falls
            // through to the last branch and is searched like any other value.
            if (key == "sprite" && member.is_string()) {
                // Both lists grow together, so the same index gives a name and the place it came
                // from.
                names.push_back(member.get<std::string>());
                places.push_back(where);
            } else if (key == "ImageSprite" && member.is_object() && member.contains("name")) {
                names.push_back(member["name"].get<std::string>());
                places.push_back(where);
            } else {
                // Descends with the same place, so a deeply nested name is still reported under
                // its file. Plain numbers, strings and nulls match neither outer branch and end
                // the descent.
                CollectSprites(member, where, names, places);
            }
        }
    } else if (value.is_array()) {
        for (const nlohmann::json& element : value)
            CollectSprites(element, where, names, places);
    }
}

// An image whose picture is missing draws as a plain rounded rectangle without a word: every name must have its file.
TEST_F(AuthoredAssetsTest, EverySpriteTheAssetsNameHasItsPicture) {
    namespace fs = std::filesystem;
    const fs::path root = engine::Resources::Root();
    std::vector<std::string> names, places;
    // Walks every subfolder, so a JSON file is checked even if no table refers to it.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (entry.path().extension() == ".json") {
            // A malformed file makes parse throw, which fails the test rather than skipping the
            // file.
            std::ifstream in(entry.path());
            CollectSprites(nlohmann::json::parse(in), entry.path().lexically_relative(root).string(), names, places);
        }
    // Guards against an empty pass: with a wrong root or renamed JSON members the loop below would
    // have nothing to check and would succeed.
    EXPECT_GT(names.size(), 20u) << "the windows name their sprites";
    // Repeated names are kept, so a missing picture is reported once for each place that uses it.
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_TRUE(fs::exists(root / "Sprites" / (names[i] + ".png"))) << places[i] << " names sprite " << names[i];
}

}  // namespace
}  // namespace ringmerge::test
