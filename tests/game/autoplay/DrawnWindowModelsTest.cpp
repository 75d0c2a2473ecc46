// The reward windows drawn over the seeded game: the model each one shows (the new unit, the copy of the finished
// house) is drawn by the window's own camera into its render texture, and the window's slot shows its colours.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/gfx/OffscreenContext.h"
#include "engine/gfx/Renderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/GameSession.h"
#include "game/ui/ArtWins.h"
#include "game/ui/ModelShowStage.h"
#include "game/ui/UI.h"
#include "game/ui/Win_NewFloorGetMoreWindow.h"
#include "game/ui/Win_NewFloorWindow.h"
#include "game/world/HouseComponent.h"
#include "support/GameFixture.h"
#include "support/PixelProbe.h"
#include "support/TempPrefs.h"

namespace ringmerge::test {
namespace {

constexpr int kWidth = 450;
constexpr int kHeight = 800;

// The opaque colours of the active renderers under `model`.
std::vector<engine::Color> ColoursOf(const engine::Node& model) {
    std::vector<engine::MeshRenderer*> renderers;
    model.GetComponentsInChildren(renderers);
    std::vector<engine::Color> colours;
    for (const engine::MeshRenderer* renderer : renderers)
        for (const auto& material : renderer->SharedMaterials())
            if (material && material->color.a >= 1.0f) colours.push_back(material->color);
    return colours;
}

// How many pixels of the node's rectangle, as its canvas's camera puts it on the screen, show one of `colours`.
int PixelsShowing(const engine::RgbaImage& picture, const engine::Node& slot, const std::vector<engine::Color>& colours) {
    const engine::Rect box = slot.GetComponent<engine::RectTransform>()->GetRect();
    const engine::Camera* eye = slot.GetComponentInParent<engine::Canvas>()->EventCamera();
    const engine::Vector3 a = eye->WorldToScreenPoint(slot.TransformPoint({box.XMin(), box.YMin(), 0.0f}));
    const engine::Vector3 b = eye->WorldToScreenPoint(slot.TransformPoint({box.XMax(), box.YMax(), 0.0f}));
    int shown = 0;
    for (float y = a.y + 0.5f; y < b.y; y += 1.0f)
        for (float x = a.x + 0.5f; x < b.x; x += 1.0f) {
            if (!testsupport::OnPicture(picture, {x, y})) continue;
            const engine::Color pixel = testsupport::PixelAt(picture, {x, y});
            for (const engine::Color& colour : colours)
                if (testsupport::ShowsColour(pixel, colour, 0.5f, 0.06f)) {
                    ++shown;
                    break;
                }
        }
    return shown;
}

// The share of the node's rectangle made of lone pixels: brighter or darker than both neighbours, left and right or
// above and below, by a clear step. A model lit and depth-tested with the precision it needs has flat faces and few.
double SpeckleShare(const engine::RgbaImage& picture, const engine::Node& slot) {
    const engine::Rect box = slot.GetComponent<engine::RectTransform>()->GetRect();
    const engine::Camera* eye = slot.GetComponentInParent<engine::Canvas>()->EventCamera();
    const engine::Vector3 a = eye->WorldToScreenPoint(slot.TransformPoint({box.XMin(), box.YMin(), 0.0f}));
    const engine::Vector3 b = eye->WorldToScreenPoint(slot.TransformPoint({box.XMax(), box.YMax(), 0.0f}));
    const auto brightness = [&](float x, float y) {
        const engine::Color c = testsupport::PixelAt(picture, {x, y});
        return (c.r + c.g + c.b) * 255.0f / 3.0f;
    };
    int lone = 0, all = 0;
    for (float y = a.y + 0.5f; y < b.y; y += 1.0f)
        for (float x = a.x + 1.5f; x + 1.0f < b.x; x += 1.0f) {
            if (!testsupport::OnPicture(picture, {x - 1.0f, y - 1.0f}) ||
                !testsupport::OnPicture(picture, {x + 1.0f, y + 1.0f}))
                continue;
            ++all;
            const float here = brightness(x, y);
            const auto spike = [&](float one, float other) {
                return (one - here > 12.0f && other - here > 12.0f) || (here - one > 12.0f && here - other > 12.0f);
            };
            if (spike(brightness(x - 1.0f, y), brightness(x + 1.0f, y)) ||
                spike(brightness(x, y - 1.0f), brightness(x, y + 1.0f)))
                ++lone;
        }
    return all ? static_cast<double>(lone) / all : 0.0;
}

struct WindowCase {
    const char* name;
    // Opens the window over the game and returns its turntable stage.
    std::function<ModelShowStage*(GameSession&)> open;
};

TEST(DrawnWindowModelsTest, EachRewardWindowsSlotShowsItsModelsColours) {
    if (!engine::OffscreenContext::Available()) GTEST_SKIP() << "no EGL device on this machine: nothing can be drawn";
    engine::WallClock::Set(StartTicks);
    engine::Screen::SetSize(kWidth, kHeight);
    engine::OffscreenContext gpu(kWidth, kHeight);
    engine::Renderer renderer;
    const WindowCase cases[] = {
        {"new level, a level-5 unit",
         [](GameSession&) {
             const UnlockInfo info(5);
             auto* window = UI::Instance().ShowForm<Win_NewFloorGetMoreWindow>(&info);
             return window->UIart->mModelShowView->GetNode().GetComponent<ModelShowStage>();
         }},
        {"new floor, the first house",
         [](GameSession& game) {
             std::vector<HouseComponent*> houses;
             game.Scene().FindComponents(houses);
             const UnlockHouseInfo info(houses.empty() ? nullptr : &houses.front()->GetNode());
             auto* window = UI::Instance().ShowForm<Win_NewFloorWindow>(&info);
             return window->UIart->mModelShowView->GetNode().GetComponent<ModelShowStage>();
         }},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempPrefs prefs;
        SessionOptions options;
        options.seed = 1;
        GameSession game(options);
        game.Run(60);
        ModelShowStage* stage = c.open(game);
        ASSERT_NE(stage, nullptr);
        game.Run(60);  // past the open animation
        const auto* art = stage->GetNode().GetComponent<ModelShowArtView>();
        engine::Node& container = *art->mModelRotateContainer;
        ASSERT_GT(container.ChildCount(), 0u);
        const std::vector<engine::Color> colours = ColoursOf(container);
        ASSERT_FALSE(colours.empty());
        const engine::Node& slot = stage->mImage->GetNode();

        renderer.Render(game.Scene());
        const engine::RgbaImage shown = gpu.ReadPixels();
        const engine::RenderTexture& texture = *stage->Texture();
        // The texture has the slot's pixels: 400 canvas units of the 750-wide reference on a 450-wide screen.
        EXPECT_NEAR(texture.width, 400 * kWidth / 750, 2);
        EXPECT_EQ(texture.width, texture.height);

        container.SetActive(false);
        game.Run(1);
        renderer.Render(game.Scene());
        const engine::RgbaImage empty = gpu.ReadPixels();
        container.SetActive(true);

        // A good part of the slot shows the model's colours, beyond what the window shows there without it (its
        // darker materials are near the panel's own colours).
        const int slotPixels = texture.width * texture.height;
        EXPECT_GT(PixelsShowing(shown, slot, colours) - PixelsShowing(empty, slot, colours), slotPixels / 20);
        // Far from the origin under the UI camera, the model's faces once came out speckled.
        EXPECT_LT(SpeckleShare(shown, slot), 0.0025);
        UI::Instance().CloseAllForm();
    }
    engine::WallClock::UseSystem();
    engine::Screen::SetSize(750, 1334);
}

}  // namespace
}  // namespace ringmerge::test
