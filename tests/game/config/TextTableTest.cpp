// Tables found by name (texts, sprites) and the shop's offer lists.
#include "game/config/LanguageConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/LanguageComponent.h"
#include "game/config/SpriteConfig.h"
#include "game/config/StoreConfig.h"

namespace ringmerge::test {
namespace {

using engine::LogLevel;

using TextTableTest = ConfigFixture;

// A missing text falls back to its own key, so the player sees "X" instead of a blank. The lookup
// logs the error and the text function adds the warning.
TEST_F(TextTableTest, ATextWithoutARowShowsItsKeyWithAnErrorAndAWarning) {
    const LanguageConfig& language = *config.GetConfig<LanguageConfig>();
    log.Clear();
    EXPECT_EQ(language.GetStringContent("X"), "X");
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{"LanguageConfig:没有找到此值:X"});
    EXPECT_EQ(log.Messages(LogLevel::Warning), std::vector<std::string>{"not fin key:X"});

    // Emptied here so that the final check covers just the successful lookups, which must log
    // nothing.
    log.Clear();
    EXPECT_EQ(language.GetStringContent("Hello"), "Hello");  // the first row of the key
    const std::vector<std::string> args = {"3", "10"};
    EXPECT_EQ(language.GetStringContent("SpinADCount", args), "Free spins today: 3/10");
    // One argument fills {0}. {1} has no counterpart and stays in the text as written, without a
    // log entry.
    EXPECT_EQ(language.GetStringContent("SpinADCount", std::vector<std::string>{"3"}), "Free spins today: 3/{1}");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TextTableTest, ALanguageComponentFillsThePlainAndRichTextsWhenEnabled) {
    engine::Node& label = scene.CreateNode("Label");
    // The node is inactive while its components are added, so `key` is set before the component is
    // first enabled and fills the texts.
    label.SetActive(false);
    engine::Text& plain = label.AddComponent<engine::Text>();
    engine::RichText& rich = label.AddComponent<engine::RichText>();
    label.AddComponent<LanguageComponent>().key = "Hello";
    label.SetActive(true);
    EXPECT_EQ(plain.GetText(), "Hello");
    EXPECT_EQ(rich.GetText(), "Hello");
}

// The image starts with values that differ from the defaults, so that any change made for an
// unknown name would show.
TEST_F(TextTableTest, SetImageShowsTheNamedSpriteAndLeavesTheImageAloneForAnUnknownName) {
    engine::Image& image = scene.CreateNode("Icon").AddComponent<engine::Image>();
    image.SetSprite(engine::Sprite{"old", {10, 10}});
    image.SetColor({0.2f, 0.4f, 0.6f, 0.5f});
    // The last argument asks for the sprite's own size. With an unknown name it must have no
    // effect either, so the size stays 100 by 100.
    SetImage(image, "Nope", true);
    EXPECT_EQ(image.GetSprite(), (engine::Sprite{"old", {10, 10}}));
    EXPECT_EQ(image.GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(image.Size(), (engine::Vector2{100, 100}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SpriteConfig:没有找到此值:Nope"));

    SetImage(image, "Gold", false);
    EXPECT_EQ(image.GetSprite()->name, "coin");
    // A found sprite makes the image opaque: alpha goes from 0.5 to 1 while red, green and blue
    // keep their values.
    EXPECT_EQ(image.GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_EQ(image.Size(), (engine::Vector2{100, 100}));
    // The same sprite again, now with the size flag, changes the size from 100 by 100 to the
    // sprite's 64 by 48.
    SetImage(image, "Gold", true);
    EXPECT_EQ(image.Size(), (engine::Vector2{64, 48}));
}

// The lists hold pointers to rows, so they are turned into IDs first, which keeps the comparison
// about content and order.
TEST_F(TextTableTest, OfferListsKeepTableOrder) {
    const StoreConfig& store = *config.GetConfig<StoreConfig>();
    const auto ids = [](const std::vector<const StoreConfigInfo*>& rows) {
        std::vector<int> list;
        for (const StoreConfigInfo* row : rows)
            list.push_back(row->ID);
        return list;
    };
    EXPECT_EQ(ids(store.GetBuffStoreList()), (std::vector<int>{2, 3}));
    EXPECT_EQ(ids(store.GetGoldStoreList()), std::vector<int>{1});
    EXPECT_EQ(ids(store.GetStoreListByType(StoreType::Buff_Auto)), std::vector<int>{3});
    // A type without offers gives an empty list.
    EXPECT_TRUE(store.GetStoreListByType(StoreType::Buff_Boost).empty());
}

}  // namespace
}  // namespace ringmerge::test
