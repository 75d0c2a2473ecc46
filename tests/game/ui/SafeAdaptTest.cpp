// The cut-out adapter: reading the API level from the operating-system description, the screen classes, and the
// shift it makes only on a tall screen of an old enough Android.
#include "game/ui/SafeAdapt.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/log/LogCapture.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/services/SystemInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace ringmerge {
namespace {

// The only hyphen stands before 27 and a space follows the number, so the reader gets 27, a level
// at which a tall screen is shifted; the cases below show 28 is not.
constexpr const char* Oreo = "Android OS 8.1.0 / API-27 (OPM1.171019.026/V10.0.2.0)";

class SafeAdaptTest : public ::testing::Test {
protected:
    // Screen size and operating-system text are static state that outlives a test, so both are put
    // back here; otherwise a later test would start with this one's phone.
    void TearDown() override {
        engine::Screen::SetResolution(engine::Screen::DisplayWidth(), engine::Screen::DisplayHeight(), true);
        engine::Screen::SetSize(750, 1334);
        engine::SystemInfo::SetOperatingSystem("");
    }
    // GoogleTest builds a new fixture for each test, so nodes never carry over between tests, but
    // the cases looped over inside one test add their nodes to the same scene.
    engine::Scene scene;
};

// The text after the hyphen must be a number ended by a space or the end of the string. A space
// before the number is accepted ("API- 28" gives 28), while a bracket touching it spoils the whole
// reading, so "API-27(OPM1)" gives no level rather than 27.
TEST(SafeAdaptReading, ApiLevelIsTheNumberAfterTheFirstHyphen) {
    struct Case {
        const char* description;
        std::optional<int> level;
    };
    const Case cases[] = {
        {Oreo, 27},
        {"Android OS 10 / API-29 (QKQ1.190910.002)", 29},
        {"API-9", 9},
        {"API- 28", 28},
        {"API-27(OPM1)", std::nullopt},
        {"API-x27", std::nullopt},
        {"API-", std::nullopt},
        {"Linux 6.1 Debian", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SafeAdapt::ReadApiLevel(c.description), c.level) << '"' << c.description << '"';
}

// The argument is width over height, and both limits belong to the narrower class: 0.5 is still
// PhoneX and 0.7 still Phone. The real screens fall clear of the limits: 1080/2340 is about 0.46,
// 1080/1920 is 0.5625 and 1536/2048 is 0.75.
TEST(SafeAdaptReading, ScreenClassesSplitAtHalfAndSevenTenths) {
    EXPECT_EQ(SafeAdapt::ClassOf(1080.0f / 2340.0f), Device::PhoneX);
    EXPECT_EQ(SafeAdapt::ClassOf(0.5f), Device::PhoneX);
    EXPECT_EQ(SafeAdapt::ClassOf(1080.0f / 1920.0f), Device::Phone);
    EXPECT_EQ(SafeAdapt::ClassOf(0.7f), Device::Phone);
    EXPECT_EQ(SafeAdapt::ClassOf(1536.0f / 2048.0f), Device::Ipad);
}

TEST_F(SafeAdaptTest, MovesDownOnlyATallScreenOfAnOldAndroid) {
    struct Case {
        const char* description;
        int width, height;
        int wantVersion;
        Device wantDevice;
        float wantY;
    };
    // 1080 x 2160 is exactly 0.5, the edge of PhoneX. With API 28, or with no level (kept as -1),
    // that same screen reports Phone, so the device field reflects the ratio only on an old enough
    // Android.
    const Case cases[] = {
        {Oreo, 1080, 2160, 27, Device::PhoneX, -88.0f},
        {Oreo, 1080, 1920, 27, Device::Phone, 0.0f},
        {Oreo, 1536, 2048, 27, Device::Ipad, 0.0f},
        {"Android OS 9 / API-28 (PKQ1)", 1080, 2160, 28, Device::Phone, 0.0f},
        {"Linux", 1080, 2160, -1, Device::Phone, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.description << " " << c.width << "x" << c.height);
        // The description and size have to be set before the component is added: the expectations
        // follow with no frame run in between.
        engine::SystemInfo::SetOperatingSystem(c.description);
        engine::Screen::SetSize(c.width, c.height);
        engine::Node& node = scene.CreateNode("top");
        engine::RectTransform& rect = node.AddComponent<engine::RectTransform>();
        rect.SetAnchoredPosition({0.0f, 0.0f});
        const SafeAdapt& adapt = node.AddComponent<SafeAdapt>();
        EXPECT_EQ(adapt._sdkVersion, c.wantVersion);
        EXPECT_EQ(adapt.device, c.wantDevice);
        EXPECT_EQ(rect.AnchoredPosition(), (engine::Vector2{0.0f, c.wantY}));
    }
}

// The fixed shift is the fallback for a screen that reports no room at the top. Room at the bottom
// does not count for this node: 34 pixels there still leave the old rule's -88.
TEST_F(SafeAdaptTest, AReportedSafeAreaMovesDownByItsRoomAtTheTopInCanvasUnits) {
    struct Case {
        const char* description;
        float top, bottom;  // screen pixels outside the safe area
        float wantY;
    };
    // A tall screen of 1500 x 3000: the canvas, scaled against 750 x 1334 (the narrower ratio), has two pixels to its
    // unit.
    const Case cases[] = {
        {"", 88.0f, 0.0f, -44.0f},
        {Oreo, 120.0f, 34.0f, -60.0f},  // the reported area wins over the old Android's fixed shift
        {Oreo, 0.0f, 34.0f, -88.0f},    // nothing at the top: the old rule
        {"", 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.description << "\" top " << c.top);
        engine::SystemInfo::SetOperatingSystem(c.description);
        engine::Screen::SetSize(1500, 3000);
        // The area is given as x, y, width and height with y counted from the bottom edge. For top
        // 120 and bottom 34 the height is 2846, so it ends at 2880 and leaves 120 pixels above,
        // which is 60 canvas units.
        engine::Screen::SetSafeArea({0.0f, c.bottom, 1500.0f, 3000.0f - c.top - c.bottom});
        engine::Node& root = scene.CreateNode("canvas");
        root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::CanvasScaler>();
        // The node hangs under the canvas because the pixels are converted with that canvas's
        // scale.
        engine::Node& node = scene.CreateNode("top", &root);
        engine::RectTransform& rect = node.AddComponent<engine::RectTransform>();
        rect.SetAnchoredPosition({0.0f, 0.0f});
        node.AddComponent<SafeAdapt>();
        EXPECT_EQ(rect.AnchoredPosition(), (engine::Vector2{0.0f, c.wantY}));
    }
}

// The HUD's rows on a phone with a notch and a home indicator, through insets that come, change and go (a resize, a
// rotation) and a lowered resolution, which changes the canvas's scale but not the room in canvas units.
TEST_F(SafeAdaptTest, TopAndBottomRowsFollowTheSafeAreaAsItChanges) {
    engine::Screen::SetSize(1500, 3000);
    engine::Node& root = scene.CreateNode("canvas");
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::CanvasScaler>();
    // Both anchors get the same height, which ties the row to one edge: 1 is the top, 0 the
    // bottom. That edge decides whose room moves the row and in which direction. The row's own
    // offset is set before the adapter is added, since it is the base that the shifts are added
    // to.
    const auto row = [&](const char* name, float anchorY, float y) -> engine::RectTransform& {
        engine::Node& node = scene.CreateNode(name, &root);
        engine::RectTransform& rect = node.AddComponent<engine::RectTransform>();
        rect.SetAnchorMin({0.0f, anchorY});
        rect.SetAnchorMax({1.0f, anchorY});
        rect.SetAnchoredPosition({0.0f, y});
        node.AddComponent<SafeAdapt>();
        return rect;
    };
    engine::RectTransform& top = row("Top", 1.0f, -30.0f);
    engine::RectTransform& bottom = row("Bottom", 0.0f, 40.0f);
    struct Step {
        float topRoom, bottomRoom;  // screen pixels outside the safe area
        bool lowered;
        float wantTop, wantBottom;  // canvas units, two pixels to each
    };
    // Each result is the row's own offset plus the present room, never a sum over steps. With 120
    // and 80 pixels, the top goes to -30 - 60 = -90 and the bottom to 40 + 40 = 80. The last step
    // has no room left and must bring back -30 and 40 exactly.
    const Step steps[] = {
        {0.0f, 0.0f, false, -30.0f, 40.0f},
        {120.0f, 80.0f, false, -90.0f, 80.0f},
        {120.0f, 80.0f, true, -90.0f, 80.0f},
        {60.0f, 0.0f, true, -60.0f, 40.0f},
        {0.0f, 0.0f, false, -30.0f, 40.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "top " << step.topRoom << " bottom " << step.bottomRoom
                                        << (step.lowered ? " lowered" : ""));
        engine::Screen::SetResolution(step.lowered ? 750 : 1500, step.lowered ? 1500 : 3000, true);
        // The area stays in pixels of the 1500 x 3000 screen even when drawing is lowered to 750 x
        // 1500, so the third step expects the same positions as the second.
        engine::Screen::SetSafeArea({0.0f, step.bottomRoom, 1500.0f, 3000.0f - step.topRoom - step.bottomRoom});
        // The rows already exist when the insets change, so a frame has to run before they can
        // follow.
        scene.Tick(0.016f);
        EXPECT_FLOAT_EQ(top.AnchoredPosition().y, step.wantTop);
        EXPECT_FLOAT_EQ(bottom.AnchoredPosition().y, step.wantBottom);
    }
}

// An old Android and a tall screen are chosen so that the shift would be due; only the absent
// rectangle prevents it. The capture starts before the component is added, because the error is
// logged during that call, and the message is compared letter for letter.
TEST_F(SafeAdaptTest, ANodeWithoutRectangleIsReportedAndLeftAlone) {
    engine::LogCapture capture;
    engine::SystemInfo::SetOperatingSystem(Oreo);
    engine::Screen::SetSize(1080, 2160);
    engine::Node& node = scene.CreateNode("plain");
    node.AddComponent<SafeAdapt>();
    EXPECT_EQ(capture.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"[SafeAdapt]:RectTransfrom is null!"}));
    EXPECT_EQ(node.LocalPosition(), engine::Vector3::Zero());
}

}  // namespace
}  // namespace ringmerge
