// The seeded game drawn offscreen at the window's size: what is drawn agrees with the scene (each unit, producer,
// house stage and the station shows its material where the main camera projects it; the empty ground shows the
// ground), a click on the drawn "add unit" button buys a unit, and the same seeded state draws the same bytes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/gfx/OffscreenContext.h"
#include "engine/gfx/Renderer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/time/WallClock.h"
#include "engine/ui/EventSystem.h"
#include "game/autoplay/GameSession.h"
#include "game/core/App.h"
#include "game/economy/GoldModule.h"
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

// How many of the live objects with component T on screen, and not under the UI, show one of their materials.
template <typename T>
struct Tally {
    int seen = 0;
    int shown = 0;
};

template <typename T>
Tally<T> Check(GameSession& game, const engine::RgbaImage& picture) {
    Tally<T> tally;
    std::vector<T*> objects;
    game.Scene().FindComponents(objects);
    const engine::Camera& camera = *engine::Camera::Main();
    std::vector<engine::MeshRenderer*> renderers;
    for (T* object : objects) {
        const engine::Vector3 screen = camera.WorldToScreenPoint(object->GetNode().Position());
        const engine::Vector2 point{screen.x, screen.y};
        if (screen.z <= 0.0f || !testsupport::OnPicture(picture, point) ||
            engine::EventSystem::Current()->IsPointerOverUI(point))
            continue;
        renderers.clear();
        object->GetNode().GetComponentsInChildren(renderers);
        if (renderers.empty()) continue;
        ++tally.seen;
        const engine::Color pixel = testsupport::PixelAt(picture, point);
        bool shown = false;
        for (const engine::MeshRenderer* renderer : renderers)
            for (const engine::MaterialRef& material : renderer->SharedMaterials())
                shown = shown || testsupport::ShowsColour(pixel, material->color, 0.5f, 0.08f);
        tally.shown += shown ? 1 : 0;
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
    const engine::RgbaImage picture = Draw(game);

    const auto units = Check<ItemComponent>(game, picture);
    const auto producers = Check<ProductComponent>(game, picture);
    const auto houses = Check<HouseComponent>(game, picture);
    const auto station = Check<TouchBuildMaterialComponent>(game, picture);
    EXPECT_GT(units.seen, 0);
    EXPECT_GT(producers.seen, 0);
    // A few may stand behind another object from this camera: nearly all show their own material.
    EXPECT_GE(units.shown * 10, units.seen * 8) << units.shown << " of " << units.seen;
    EXPECT_GE(producers.shown * 10, producers.seen * 8) << producers.shown << " of " << producers.seen;
    EXPECT_EQ(houses.shown, houses.seen);
    EXPECT_EQ(station.shown, station.seen);

    // The middle of the ring is empty meadow.
    const engine::Vector3 middle = engine::Camera::Main()->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(testsupport::OnPicture(picture, {middle.x, middle.y}));
    EXPECT_TRUE(testsupport::ShowsColour(testsupport::PixelAt(picture, {middle.x, middle.y}),
                                         {0.5f, 0.76f, 0.38f, 1.0f}, 0.5f, 0.08f));
}

// The bounding box of the pixels of `colour` in the lower-left quarter of the picture.
engine::Vector2 CentreOf(const engine::RgbaImage& picture, engine::Color colour) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1.0f, y1 = -1.0f;
    for (int y = 0; y < picture.height / 4; ++y)
        for (int x = 0; x < picture.width / 4; ++x)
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
