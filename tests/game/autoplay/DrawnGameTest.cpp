// The seeded game drawn offscreen at the window's size: what is drawn of the world agrees with the scene (each unit,
// producer and house stage shows its material where the main camera projects it, the empty ground shows the ground,
// the see-through station blends with it), a click on the drawn "add unit" button buys a unit, and the same seeded
// state draws the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/gfx/OffscreenContext.h"
#include "engine/gfx/Renderer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/GameSession.h"
#include "game/core/App.h"
#include "game/economy/GoldModule.h"
#include "game/ui/TextComponent.h"
#include "game/ui/UI.h"
#include "game/ui/Win_FlashTxtWindow.h"
#include "game/ui/Win_MainWindow.h"
#include "game/ui/WorldWindows.h"
#include "game/ui/spin/UISpin.h"
#include "game/world/LoadComponent.h"
#include "game/world/WorldComponent.h"
#include "game/world/WorldView.h"
#include "game/world/CompoundModule.h"
#include "game/world/HouseComponent.h"
#include "game/world/ItemComponent.h"
#include "game/world/ProductComponent.h"
#include "game/world/TouchBuildMaterialComponent.h"
#include "support/GameFixture.h"
#include "support/PixelProbe.h"
#include "support/TempPrefs.h"

namespace ringmerge::test {
namespace {

constexpr int kWidth = 450;
constexpr int kHeight = 800;

class DrawnGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!engine::OffscreenContext::Available()) GTEST_SKIP() << "no EGL device on this machine: nothing can be drawn";
        engine::WallClock::Set(StartTicks);
        engine::Screen::SetSize(kWidth, kHeight);
        gpu = std::make_unique<engine::OffscreenContext>(kWidth, kHeight);
        renderer = std::make_unique<engine::Renderer>();
    }
    void TearDown() override {
        engine::WallClock::UseSystem();
        engine::Screen::SetSize(750, 1334);
    }
    engine::RgbaImage Draw(GameSession& game) {
        renderer->Render(game.Scene());
        return gpu->ReadPixels();
    }

    std::unique_ptr<engine::OffscreenContext> gpu;
    std::unique_ptr<engine::Renderer> renderer;
};

// Whether a screen point lies on the picture, in front of the camera.
bool InView(const engine::RgbaImage& picture, engine::Vector3 screen) {
    return screen.z > 0.0f && testsupport::OnPicture(picture, {screen.x, screen.y});
}

// The world alone: every canvas is switched off while it is drawn.
engine::RgbaImage DrawWorld(engine::Renderer& renderer, engine::OffscreenContext& gpu, GameSession& game) {
    const std::vector<engine::Canvas*> canvases = engine::Canvas::LiveCanvases();
    for (engine::Canvas* canvas : canvases)
        canvas->SetEnabled(false);
    renderer.Render(game.Scene());
    for (engine::Canvas* canvas : canvases)
        canvas->SetEnabled(true);
    return gpu.ReadPixels();
}

float Distance(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// How many of the live objects with component T on screen, and not under the UI, show one of their materials.
template <typename T>
struct Tally {
    int seen = 0;
    int shown = 0;
};

// For each live object with component T whose top opaque piece (the piece that reaches highest; objects in front hide
// the lower parts of those behind from this camera) has its centre on screen: whether the pixel there shows that
// piece's material.
template <typename T>
Tally<T> Check(GameSession& game, const engine::RgbaImage& picture) {
    Tally<T> tally;
    std::vector<T*> objects;
    game.Scene().FindComponents(objects);
    const engine::Camera& camera = *engine::Camera::Main();
    std::vector<engine::MeshRenderer*> renderers;
    for (T* object : objects) {
        renderers.clear();
        object->GetNode().GetComponentsInChildren(renderers);
        const engine::Material* top = nullptr;
        engine::Vector3 topCentre{};
        float highest = 0.0f;
        for (const engine::MeshRenderer* renderer : renderers)
            for (const engine::MeshPart& part : renderer->Parts()) {
                const engine::Vector3 centre = renderer->GetNode().TransformPoint(part.offset);
                const float reach = centre.y + 0.5f * part.size.y * renderer->GetNode().LossyScale().y;
                const engine::Material* material = renderer->MaterialOf(part);
                if (!material || material->color.a < 1.0f || (top && reach <= highest)) continue;
                top = material;
                topCentre = centre;
                highest = reach;
            }
        const engine::Vector3 screen = camera.WorldToScreenPoint(topCentre);
        if (!top || !InView(picture, screen)) continue;
        ++tally.seen;
        if (testsupport::ShowsColour(testsupport::PixelAt(picture, {screen.x, screen.y}), top->color, 0.5f, 0.08f))
            ++tally.shown;
    }
    return tally;
}

SessionOptions Seeded(bool autoplay, uint64_t seed) {
    SessionOptions options;
    options.autoplay = autoplay;
    options.seed = seed;
    return options;
}

TEST_F(DrawnGameTest, WhatIsDrawnAgreesWithTheScene) {
    testsupport::TempPrefs prefs;
    GameSession game(Seeded(true, 1));
    game.Run(90 * 60);
    const engine::RgbaImage picture = DrawWorld(*renderer, *gpu, game);

    const auto units = Check<ItemComponent>(game, picture);
    const auto producers = Check<ProductComponent>(game, picture);
    const auto houses = Check<HouseComponent>(game, picture);
    EXPECT_GT(units.seen, 0);
    EXPECT_GT(producers.seen, 0);
    EXPECT_GT(houses.seen, 0);
    // A few may stand behind another object from this camera: nearly all show their own material.
    EXPECT_GE(units.shown * 10, units.seen * 8) << units.shown << " of " << units.seen;
    EXPECT_GE(producers.shown * 10, producers.seen * 8) << producers.shown << " of " << producers.seen;
    EXPECT_EQ(houses.shown, houses.seen);

    // Empty meadow inside the ring, wherever the camera shows some.
    const engine::Camera& camera = *engine::Camera::Main();
    int meadow = 0;
    for (float radius : {0.0f, 3.0f, 6.0f})
        for (int step = 0; step < 12; ++step) {
            const float angle = static_cast<float>(step) * 0.5235988f;
            const engine::Vector3 screen =
                camera.WorldToScreenPoint({radius * std::cos(angle), 0.0f, radius * std::sin(angle)});
            if (!InView(picture, screen)) continue;
            ++meadow;
            EXPECT_TRUE(testsupport::ShowsColour(testsupport::PixelAt(picture, {screen.x, screen.y}),
                                                 {0.5f, 0.76f, 0.38f, 1.0f}, 0.5f, 0.08f))
                << "at radius " << radius << ", step " << step;
        }
    EXPECT_GT(meadow, 0);

    // The station's pad is see-through: drawn, its pixel leans from the ground towards the pad's colour.
    // The convoy, and the camera with it, comes by the station every lap.
    engine::Node& pad = *game.Scene().FindComponent<TouchBuildMaterialComponent>()->GetNode().Find("Pad");
    engine::RgbaImage atStation = picture;
    const auto padPoint = [&pad] { return pad.TransformPoint({0.0f, 0.0f, 1.8f}); };
    for (int wait = 0; wait < 120 && !InView(atStation, camera.WorldToScreenPoint(padPoint())); ++wait) {
        game.Run(30);
        atStation = DrawWorld(*renderer, *gpu, game);
    }
    const engine::Vector3 onPad = camera.WorldToScreenPoint(padPoint());
    ASSERT_TRUE(InView(atStation, onPad));
    const engine::Color padColour = pad.GetComponent<engine::MeshRenderer>()->SharedMaterials()[0]->color;
    const engine::Color shown = testsupport::PixelAt(atStation, {onPad.x, onPad.y});
    pad.SetActive(false);
    const engine::Color hidden = testsupport::PixelAt(DrawWorld(*renderer, *gpu, game), {onPad.x, onPad.y});
    pad.SetActive(true);
    EXPECT_LT(Distance(shown, padColour), Distance(hidden, padColour));
    EXPECT_FALSE(testsupport::ShowsColour(shown, {padColour.r, padColour.g, padColour.b, 1.0f}, 0.5f, 0.02f));
}

// The centre of the bounding box of the pixels of `colour` in the part of the picture from `from` to `to` (shares of
// its width and height, from the lower left).
engine::Vector2 CentreOf(const engine::RgbaImage& picture, engine::Color colour, engine::Vector2 from = {0.0f, 0.0f},
                         engine::Vector2 to = {0.25f, 0.25f}) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1.0f, y1 = -1.0f;
    const auto scaled = [](float share, int size) { return static_cast<int>(share * static_cast<float>(size)); };
    for (int y = scaled(from.y, picture.height); y < scaled(to.y, picture.height); ++y)
        for (int x = scaled(from.x, picture.width); x < scaled(to.x, picture.width); ++x)
            if (testsupport::ShowsColour(testsupport::PixelAt(picture, {x + 0.5f, y + 0.5f}), colour, 0.97f, 0.02f)) {
                x0 = std::min(x0, static_cast<float>(x));
                y0 = std::min(y0, static_cast<float>(y));
                x1 = std::max(x1, static_cast<float>(x));
                y1 = std::max(y1, static_cast<float>(y));
            }
    return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
}

TEST_F(DrawnGameTest, AClickOnTheDrawnAddUnitButtonBuysAUnit) {
    testsupport::TempPrefs prefs;
    GameSession game(Seeded(false, 1));
    game.Run(120);
    App::Instance().GetModel<PlayerInfo::GoldModule>()->Gold.SetValue(1e9);
    game.Run(2);
    // The "add unit" button is the bottom-left one, in the buttons' orange.
    const engine::Vector2 button = CentreOf(Draw(game), {0.98f, 0.6f, 0.16f, 1.0f});
    ASSERT_GT(button.x, 0.0f);
    const int before = App::Instance().GetModel<CompoundModule>()->ItemCount();
    engine::Input::QueueTouch(0, engine::Input::TouchEvent::Down, button);
    game.Run(2);
    engine::Input::QueueTouch(0, engine::Input::TouchEvent::Up, button);
    game.Run(2);
    EXPECT_EQ(App::Instance().GetModel<CompoundModule>()->ItemCount(), before + 1);
}

// A first visit: the wheel button of the top right corner opens the wheel, and the tutorial's finger comes to point
// at the free spin.
TEST_F(DrawnGameTest, AClickOnTheDrawnWheelButtonOpensTheWheelWithTheFingerOnItsFreeSpin) {
    testsupport::TempPrefs prefs;
    GameSession game(Seeded(false, 1));
    game.Run(120);
    // The blue slices of the button's small wheel.
    const engine::Vector2 button = CentreOf(Draw(game), {0.24f, 0.42f, 0.86f, 1.0f}, {0.5f, 0.75f}, {1.0f, 1.0f});
    ASSERT_GT(button.x, 0.0f);
    EXPECT_EQ(UI::Instance().GetShowForm<UISpin>(), nullptr);
    engine::Input::QueueTouch(0, engine::Input::TouchEvent::Down, button);
    game.Run(2);
    engine::Input::QueueTouch(0, engine::Input::TouchEvent::Up, button);
    game.Run(2);
    UISpin* wheel = UI::Instance().GetShowForm<UISpin>();
    ASSERT_NE(wheel, nullptr);
    game.Run(60);
    ASSERT_NE(wheel->guideView, nullptr);
    const engine::Node& finger = *wheel->guideView->finger;
    ASSERT_TRUE(finger.ActiveInHierarchy());
    const engine::Camera& camera = *UI::Instance().UICamera();
    const engine::Vector3 fingerAt = camera.WorldToScreenPoint(finger.Position());
    const engine::Vector3 freeAt = camera.WorldToScreenPoint(wheel->btnFree->GetNode().Position());
    EXPECT_LT(std::hypot(fingerAt.x - freeAt.x, fingerAt.y - freeAt.y), 5.0f);
}

// The screen rectangle a UI node's rectangle covers through its canvas's camera.
engine::Rect OnScreen(const engine::Node& node) {
    const engine::Rect box = node.GetComponent<engine::RectTransform>()->GetRect();
    const engine::Camera& eye = *node.GetComponentInParent<engine::Canvas>()->EventCamera();
    const engine::Vector3 a = eye.WorldToScreenPoint(node.TransformPoint({box.XMin(), box.YMin(), 0.0f}));
    const engine::Vector3 b = eye.WorldToScreenPoint(node.TransformPoint({box.XMax(), box.YMax(), 0.0f}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

TEST_F(DrawnGameTest, AtTheStationTheHoldHintAndTheStationsBarLeaveTheStoppedConvoyInView) {
    testsupport::TempPrefs prefs;
    GameSession game(Seeded(false, 1));
    game.Run(30);  // the windows are up
    const auto* hint = UI::Instance().GetForm<Win_FlashTxtWindow>();
    ASSERT_NE(hint, nullptr);
    for (int frame = 0; frame < 60 * 300 && !hint->IsBuildGuide; ++frame)
        game.Run(1);
    ASSERT_TRUE(hint->IsBuildGuide);
    game.Run(10);
    const engine::Rect banner = OnScreen(*hint->UIart->mTxtParent);
    const TouchBuildMaterialComponent& station = *game.Scene().FindComponent<TouchBuildMaterialComponent>();
    const engine::Rect bar = OnScreen(*station.img_progress->GetNode().Parent());
    const engine::Camera& camera = *engine::Camera::Main();
    const WorldView& world = *game.Scene().FindComponent<LoadComponent>()->World();
    int seen = 0;
    for (const engine::Ref<engine::Node>& head : world.component->FirstItemList) {
        // The car's middle, half a metre up.
        const engine::Vector3 at = camera.WorldToScreenPoint(head->TransformPoint({0.0f, 0.5f, 0.0f}));
        if (at.z <= 0.0f || at.x < 0.0f || at.x >= kWidth || at.y < 0.0f || at.y >= kHeight) continue;
        ++seen;
        EXPECT_FALSE(banner.Contains({at.x, at.y})) << head->Name();
        EXPECT_FALSE(bar.Contains({at.x, at.y})) << head->Name();
    }
    EXPECT_GT(seen, 0);
}

TEST_F(DrawnGameTest, AFloatingGainDrawsOverTheHudsLoadGauge) {
    testsupport::TempPrefs prefs;
    GameSession game(Seeded(false, 1));
    game.Run(60);
    const engine::Node& gauge = UI::Instance().GetForm<Win_MainWindow>()->img_progres->GetNode();
    const engine::Rect box = gauge.GetComponent<engine::RectTransform>()->GetRect();
    const engine::Camera& hud = *gauge.GetComponentInParent<engine::Canvas>()->EventCamera();
    const engine::Vector3 a = hud.WorldToScreenPoint(gauge.TransformPoint({box.XMin(), box.YMin(), 0.0f}));
    const engine::Vector3 b = hud.WorldToScreenPoint(gauge.TransformPoint({box.XMax(), box.YMax(), 0.0f}));
    WorldWindows().ShowGoldText(2.0, {});
    game.Run(12);  // popped in, hardly faded
    // The gain stands where the gauge's middle is on the screen.
    std::vector<TextComponent*> texts;
    game.Scene().FindComponents(texts);
    ASSERT_FALSE(texts.empty());
    engine::Node& gain = texts.back()->GetNode();
    const engine::Camera& eye = *gain.GetComponentInParent<engine::Canvas>()->EventCamera();
    const float depth = eye.WorldToScreenPoint(gain.Position()).z;
    gain.SetPosition(eye.ScreenToWorldPoint({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, depth}));
    const engine::Color colour = texts.back()->lb->GetColor();
    const engine::RgbaImage picture = Draw(game);
    int shown = 0;
    for (float y = std::min(a.y, b.y) + 0.5f; y < std::max(a.y, b.y); y += 1.0f)
        for (float x = std::min(a.x, b.x) + 0.5f; x < std::max(a.x, b.x); x += 1.0f)
            if (testsupport::ShowsColour(testsupport::PixelAt(picture, {x, y}), colour, 0.8f, 0.08f)) ++shown;
    EXPECT_GT(shown, 20);
}

TEST_F(DrawnGameTest, TheSameSeededStateDrawsTheSameBytes) {
    const auto play = [this] {
        testsupport::TempPrefs prefs;
        engine::WallClock::Set(StartTicks);
        GameSession game(Seeded(true, 3));
        game.Run(20 * 60);
        return Draw(game);
    };
    const engine::RgbaImage first = play();
    EXPECT_EQ(first.pixels, play().pixels);
}

}  // namespace
}  // namespace ringmerge::test

