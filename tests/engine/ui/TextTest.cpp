// Rendered widths measured from the UI font, with rich-text tags left out.
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/LogCapture.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Font.h"
#include "tests/assets/TestAssets.h"

namespace engine {
namespace {

// Checks text measurement from two sides: Font::MeasureWidth on plain, tagged, multi-line and CJK
// strings, and the Text component, whose RenderedWidth and SizeToFit are compared with it or with
// each other. Most expectations are relations between two measurements (wider, double, half)
// rather than fixed pixel counts, so they depend little on the exact glyph shapes. The fonts come
// from Font::Default(), or are built from paths where the faces themselves are under test. The
// alignment test instead loads templates through Resources, whose root it sets first and replaces
// at the end.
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
    // The loop has left the whole string in text, so this compares the full width at sizes 60 and
    // 30; the tolerance absorbs float rounding.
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
    // A size tag sets an absolute size, not a factor: 60 over the base of 30 doubles the width.
    // The empty size=40 span adds nothing because no character stands inside it, and bold must
    // keep the regular advance.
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

TEST(Font, LinesBreakAndTheWidestIsTheWidth) {
    const Font& font = Font::Default();
    // The widest line comes second here and first in the next check, so neither the first nor the
    // last line alone can pass for the result. The trailing break opens an empty line of width 0.
    EXPECT_NEAR(font.MeasureWidth("Gold\nx2 Gold\n", 30), font.MeasureWidth("x2 Gold", 30), 1e-3);
    EXPECT_NEAR(font.MeasureWidth("x2 Gold\nGold", 30), font.MeasureWidth("x2 Gold", 30), 1e-3);
    EXPECT_EQ(font.MeasureWidth("\n\n", 30), 0.0f);
}

TEST(Font, MissingFilesAreNamedInTheErrorWithTheirPackage) {
    struct Case {
        const char* path;
        const char* fallback;
        const char* package;
    };
    const Case cases[] = {
        {"/no/such/dir/DejaVuSans.ttf", "", "fonts-dejavu-core"},
        {Font::kDefaultPath, "/no/such/dir/wqy-microhei.ttc", "fonts-wqy-microhei"},
    };
    for (const Case& c : cases) {
        try {
            Font font(c.path, c.fallback);
            // FAIL returns from the test body, so the cases after one that does not throw are not
            // run.
            FAIL() << "a missing font must throw";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("/no/such/dir/"), std::string::npos) << message;
            EXPECT_NE(message.find(c.package), std::string::npos) << message;
        }
    }
}

TEST(Font, WithoutAFallbackCjkIsMeasuredAsTheMissingGlyph) {
    const Font& withFallback = Font::Default();
    const Font alone(Font::FindDefaultPath());
    // FaceFor answers kPrimary here although that face lacks the character, so the answer alone
    // does not prove that a glyph exists.
    EXPECT_EQ(alone.FaceFor(U'金'), Font::kPrimary);
    EXPECT_EQ(withFallback.FaceFor(U'金'), Font::kFallback);
    EXPECT_EQ(withFallback.FaceFor(U'G'), Font::kPrimary);
    // The fallback's ideographs are a full em wide, unlike the UI face's missing-glyph box.
    EXPECT_NEAR(withFallback.MeasureWidth("金币", 30), 60.0f, 0.5f);
    EXPECT_NE(alone.MeasureWidth("金币", 30), withFallback.MeasureWidth("金币", 30));
}

TEST(Text, KeepsUnknownTagsInItsContentAndMeasuresAgainAfterChanges) {
    Scene scene;
    Text& text = scene.CreateNode("lb").AddComponent<Text>();
    text.SetText("Loading<rotate=1>");
    EXPECT_EQ(text.GetText(), "Loading<rotate=1>");
    const float width = text.RenderedWidth();
    // No size has been set yet, so this also pins the component's initial font size at 30.
    EXPECT_NEAR(width, Font::Default().MeasureWidth("Loading", 30), 1e-3);
    text.SetFontSize(15);
    EXPECT_NEAR(text.RenderedWidth(), width * 0.5f, 1e-3);
    text.SetText("Loading...");
    // A width kept from before SetText would equal half of the first one exactly, so the strict
    // comparison catches a stale measurement.
    EXPECT_GT(text.RenderedWidth(), width * 0.5f);
}

TEST(Text, ReadsItsAlignmentByNameAndItsColourWhiteWhenAbsent) {
    Resources::SetRoot(TestAssetRoot());
    // The capture has to be alive before the bad template is loaded, since its errors are read
    // back from here.
    LogCapture log;
    Scene scene;
    const Node* texts = Instantiate("UI/AlignedTexts");
    ASSERT_NE(texts, nullptr);
    const Text& plain = *texts->Find("Default")->GetComponent<Text>();
    const Text& corner = *texts->Find("Corner")->GetComponent<Text>();
    EXPECT_EQ(plain.alignment, TextAlignment::MiddleCenter);
    EXPECT_EQ(corner.alignment, TextAlignment::LowerRight);
    const auto expectColour = [](Color got, Color want) {
        EXPECT_FLOAT_EQ(got.r, want.r);
        EXPECT_FLOAT_EQ(got.g, want.g);
        EXPECT_FLOAT_EQ(got.b, want.b);
        EXPECT_FLOAT_EQ(got.a, want.a);
    };
    expectColour(plain.GetColor(), Color::White());
    expectColour(corner.GetColor(), {1.0f, 0.85f, 0.35f, 1.0f});

    // An unknown alignment name fails the whole template with a null result instead of falling
    // back to a default alignment.
    EXPECT_EQ(Instantiate("UI/BadAlignment"), nullptr);
    const std::vector<std::string> errors = log.Messages(LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("BadAlignment.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("alignment\": is \"Centre\", not one of UpperLeft"), std::string::npos) << errors[0];
    Resources::SetRoot({});
}

TEST(Text, ABestFitTextWiderThanItsBoxDrawsSmallerToFitButNotBelowItsLeastSize) {
    Text text;
    text.SetFontSize(36);
    text.SetText("712.3K");
    const float wide = text.RenderedWidth();
    struct Case {
        bool bestFit;
        float width;
        float size;
    };
    // The fitted size is the font size times box width over text width: half the width gives 36 /
    // 2 = 18, and a tenth gives 3.6, which is raised to 10.
    const Case cases[] = {
        {false, wide / 2.0f, 36.0f},  // not asked to fit
        {true, wide * 2.0f, 36.0f},   // fits already
        {true, wide / 2.0f, 18.0f},
        {true, wide / 10.0f, 10.0f},  // held at the least size
    };
    for (const Case& c : cases) {
        text.bestFit = c.bestFit;
        EXPECT_NEAR(text.SizeToFit(c.width), c.size, 0.01f) << c.bestFit << " in " << c.width;
    }
}

}  // namespace
}  // namespace engine
