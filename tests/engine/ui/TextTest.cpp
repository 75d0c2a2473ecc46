// Rendered widths measured from the UI font, with rich-text tags left out.
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/LogCapture.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/JsonAsset.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Font.h"

namespace engine {
namespace {

TEST(Font, WidthGrowsWithTheTextAndScalesWithTheSize) {
    const Font& font = Font::Default();
    std::string text;
    float previous = 0.0f;
    for (const char c : std::string("Ring Merge 1,234.5K")) {
        text += c;
        const float width = font.MeasureWidth(text, 30);
        EXPECT_GT(width, previous) << text;
        previous = width;
    }
    EXPECT_NEAR(font.MeasureWidth(text, 60), 2.0f * font.MeasureWidth(text, 30), 1e-3);
    EXPECT_GT(font.MeasureWidth("WWW", 30), font.MeasureWidth("iii", 30));
    EXPECT_GT(font.MeasureWidth("金币", 30), 0.0f);
}

TEST(Font, TagsTakeNoWidth) {
    const Font& font = Font::Default();
    const float plain = font.MeasureWidth("x2 Gold", 30);
    struct Case {
        const char* text;
        float width;
    };
    const Case cases[] = {
        {"", 0.0f},
        {"<b></b>", 0.0f},
        {"<color=#FFD700></color><size=40></size>", 0.0f},
        {"<rotate=90>", 0.0f},
        {"<color=#FFD700>x2</color> <b>Gold</b>", plain},
        {"x2 <rotate=90>Gold", plain},
        {"<size=60>x2 Gold</size>", 2.0f * plain},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(font.MeasureWidth(c.text, 30), c.width, 1e-3) << c.text;
    // A lone angle bracket is text, not a tag.
    EXPECT_GT(font.MeasureWidth("a < b", 30), font.MeasureWidth("a  b", 30));
}

TEST(Font, MissingFileIsNamedInTheError) {
    try {
        Font font("/no/such/dir/DejaVuSans.ttf");
        FAIL() << "a missing font must throw";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("/no/such/dir/DejaVuSans.ttf"), std::string::npos);
    }
}

TEST(Text, KeepsUnknownTagsInItsContentAndMeasuresAgainAfterChanges) {
    Scene scene;
    Text& text = scene.CreateNode("lb").AddComponent<Text>();
    text.SetText("Loading<rotate=1>");
    EXPECT_EQ(text.GetText(), "Loading<rotate=1>");
    const float width = text.RenderedWidth();
    EXPECT_NEAR(width, Font::Default().MeasureWidth("Loading", 30), 1e-3);
    text.SetFontSize(15);
    EXPECT_NEAR(text.RenderedWidth(), width * 0.5f, 1e-3);
    text.SetText("Loading...");
    EXPECT_GT(text.RenderedWidth(), width * 0.5f);
}

TEST(Text, ReadsItsAuthoredFieldsWithWhiteWhenNoColourIsGiven) {
    struct Case {
        const char* json;
        Color color;
        int fontSize;
        TextAlignment alignment;
    };
    const Case cases[] = {
        {R"({})", Color::White(), 30, TextAlignment::MiddleCenter},
        {R"({"color": [0.1, 0.2, 0.3], "fontSize": 40, "alignment": "MiddleLeft"})", {0.1f, 0.2f, 0.3f, 1.0f}, 40,
         TextAlignment::MiddleLeft},
        {R"({"color": [1, 0.8, 0.2, 0.5]})", {1.0f, 0.8f, 0.2f, 0.5f}, 30, TextAlignment::MiddleCenter},
    };
    Scene scene;
    for (const Case& c : cases) {
        const auto asset = JsonAsset::Parse("mem", "mem.json", c.json);
        ASSERT_NE(asset, nullptr) << c.json;
        Text& text = scene.CreateNode("lb").AddComponent<Text>();
        text.ReadFields(FieldReader(*asset));
        const Color color = text.GetColor();
        EXPECT_FLOAT_EQ(color.r, c.color.r) << c.json;
        EXPECT_FLOAT_EQ(color.g, c.color.g) << c.json;
        EXPECT_FLOAT_EQ(color.b, c.color.b) << c.json;
        EXPECT_FLOAT_EQ(color.a, c.color.a) << c.json;
        EXPECT_EQ(text.FontSize(), c.fontSize) << c.json;
        EXPECT_EQ(text.alignment, c.alignment) << c.json;
    }
    LogCapture log;
    const auto bad = JsonAsset::Parse("mem", "mem.json", R"({"color": [2, 0, 0]})");
    ASSERT_NE(bad, nullptr);
    scene.CreateNode("lb").AddComponent<Text>().ReadFields(FieldReader(*bad));
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Messages(LogLevel::Error)[0].find("mem.json:1:11: field \"color\""), std::string::npos)
        << log.Messages(LogLevel::Error)[0];
}

}  // namespace
}  // namespace engine
