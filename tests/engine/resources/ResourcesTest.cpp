/*
 * Checks how assets are found, read and reported. Tests load typed structures or raw JSON by a
 * path without extension, and each structure's ReadFields pulls its values from the parsed asset.
 * Malformed assets come back as null with messages in the captured log, missing ones as null in
 * silence. The last test follows the order in which the asset root is chosen.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "tests/assets/TestAssets.h"

namespace engine {
namespace {

// All four fields are read with Get and so are required: a row lacking any of them is an error.
struct ItemRow {
    int id = 0;
    std::string name;
    float attack = 0;
    std::vector<int> levels;
    void ReadFields(const FieldReader& fields) {
        fields.Get("id", id);
        fields.Get("name", name);
        fields.Get("attack", attack);
        fields.Get("levels", levels);
    }
};

struct ItemTable {
    std::vector<ItemRow> tableList;
    // Reading the list reads each row through ItemRow::ReadFields, which is how a row's index gets
    // into the reported path.
    void ReadFields(const FieldReader& fields) { fields.Get("tableList", tableList); }
};

enum class Prize { None, Gold, Diamond };

struct StartPurse {
    double gold = 0;
    int diamond = 0;
    void ReadFields(const FieldReader& fields) {
        fields.Get("gold", gold);
        fields.Get("diamond", diamond);
    }
};

struct LaunchConfig {
    std::string version;
    double ratio = 0;
    std::vector<int> limits;
    Vector3 origin;
    Prize prize = Prize::None;
    StartPurse start;
    // Starts as the opposite of the default in ReadFields, so the false seen in the test cannot be
    // a leftover of construction.
    bool debug = true;
    void ReadFields(const FieldReader& fields) {
        fields.Get("version", version);
        fields.Get("ratio", ratio);
        fields.Get("limits", limits);
        fields.Get("origin", origin);
        fields.Get("prize", prize);
        // Nested structures go through the same Get, which calls their own ReadFields.
        fields.Get("start", start);
        fields.Optional("debug", debug, false);
    }
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(TestAssetRoot()); }
    void TearDown() override { Resources::SetRoot({}); }
    LogCapture capture;
};

TEST_F(ResourcesTest, ReadsTypedAssetsWithDefaultsForAbsentOptionalFields) {
    // The path has to match the asset's file name letter for letter, so the spelling here must
    // change together with the file.
    const std::unique_ptr<LaunchConfig> config = Resources::Load<LaunchConfig>("Config/LauchConfig");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->version, "1.0.3");
    // 0.25 and 1e15 are exact as doubles, so plain equality is enough for both.
    EXPECT_EQ(config->ratio, 0.25);
    EXPECT_EQ(config->limits, (std::vector<int>{15, 50, 20}));
    EXPECT_EQ(config->origin, (Vector3{1, 2.5f, -3}));
    EXPECT_EQ(config->prize, Prize::Diamond);
    EXPECT_EQ(config->start.gold, 1e15);
    EXPECT_EQ(config->start.diamond, 30);
    EXPECT_FALSE(config->debug);
    EXPECT_TRUE(capture.Entries().empty());
}

// Every bad field is reported (the column of the third counts the Chinese name as one character), then the table
// is absent as a whole.
TEST_F(ResourcesTest, AMalformedTableIsReportedFieldByFieldAndIsAbsent) {
    // One bad row voids the table, yet reading goes on to the end: rows 1 and 2 give one message
    // each and row 3 gives two.
    EXPECT_EQ(Resources::Load<ItemTable>("Config/ItemConfig"), nullptr);
    EXPECT_EQ(
        capture.Messages(LogLevel::Error),
        (std::vector<std::string>{
            R"(assets/Config/ItemConfig.json:4:5: field "tableList[1].name": is required but missing)",
            R"(assets/Config/ItemConfig.json:5:51: field "tableList[2].levels": expected an array, found "3")",
            R"(assets/Config/ItemConfig.json:9:17: field "tableList[3].attack": expected a number, found "abc")",
            R"(assets/Config/ItemConfig.json:10:21: field "tableList[3].levels[1]": expected an integer, found 2.5)",
        }));
}

TEST_F(ResourcesTest, ASyntaxErrorIsReportedOnceAtItsPositionAndTheAssetIsAbsent) {
    EXPECT_EQ(Resources::LoadJson("Broken/Syntax"), nullptr);
    // Asking again gives null again but adds no second message, so callers may retry without
    // flooding the log.
    EXPECT_EQ(Resources::LoadJson("Broken/Syntax"), nullptr);
    EXPECT_EQ(capture.Messages(LogLevel::Error),
              std::vector<std::string>{"assets/Broken/Syntax.json:4:8: syntax error while parsing object - unexpected "
                                       "string literal; expected '}'"});
}

// Absence is an ordinary answer, unlike a malformed file: null or an empty list, and no log entry
// of any level.
TEST_F(ResourcesTest, MissingAssetsAreAbsentWithoutComplaint) {
    EXPECT_EQ(Resources::LoadJson("Config/Missing"), nullptr);
    EXPECT_EQ(Resources::Load<ItemTable>("Config/Missing"), nullptr);
    EXPECT_TRUE(Resources::LoadAll("Missing").empty());
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(ResourcesTest, LoadAllListsAFolderAndItsSubfoldersByResourcePath) {
    std::vector<std::string> paths;
    for (const JsonAsset* asset : Resources::LoadAll("Config"))
        paths.push_back(asset->Path());
    // The order is part of the check. ItemConfig is listed although its typed load fails, because
    // its JSON parses and the bad fields show only when read as a table.
    EXPECT_EQ(paths, (std::vector<std::string>{"Config/ItemConfig", "Config/LauchConfig", "Config/Sub/Nested"}));
    const JsonAsset* item = Resources::LoadJson("Config/ItemConfig");
    // The same pointer comes back from both calls, so folder and single lookups share one parsed
    // asset.
    EXPECT_EQ(Resources::LoadAll("Config").front(), item);
    EXPECT_EQ(item->Name(), "ItemConfig");
    EXPECT_EQ(item->File(), "assets/Config/ItemConfig.json");
}

TEST_F(ResourcesTest, TheRootIsTheGamesChoiceThenTheEnvironmentsThenTheOneBesideTheExecutable) {
    EXPECT_EQ(Resources::Root(), TestAssetRoot());
    ::setenv("RINGMERGE_ASSETS", "/opt/ringmerge-assets", 1);
    // The game's choice outranks the environment, so it has to be cleared before the variable can
    // show. SetRoot is called again after each change to the environment.
    Resources::SetRoot({});
    EXPECT_EQ(Resources::Root(), "/opt/ringmerge-assets");
    ::unsetenv("RINGMERGE_ASSETS");
    Resources::SetRoot({});
    // Normalising folds the ".." away: an executable in /a/bin gives /a/share/ringmerge/assets.
    // The link under /proc exists on Linux.
    const std::filesystem::path beside =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../share/ringmerge/assets")
            .lexically_normal();
    EXPECT_EQ(Resources::Root(), beside);
}

}  // namespace
}  // namespace engine
