// The grey overlay that follows a button's interactable state, and the icon that follows a text's width.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonGrayComponent.h"
#include "game/ui/FollowTextComponent.h"

namespace ringmerge {
namespace {

// The component builds its overlay when the node is activated and from then on adjusts its
// visibility on each tick.
TEST(ButtonGrayComponent, MakesAnOverlayUnderTheLabelsThatShowsWhileTheButtonIsOff) {
    engine::Scene scene;
    engine::Node& node = scene.CreateNode("btnBuy");
    // The overlay takes its sprite, size and colour at activation, so all of them are set while
    // the node is inactive.
    node.SetActive(false);
    node.AddComponent<engine::RectTransform>().SetSizeDelta({200.0f, 80.0f});
    node.AddComponent<engine::Image>().SetSprite(engine::Sprite{"btn_green", {200.0f, 80.0f}});
    engine::Button& button = node.AddComponent<engine::Button>();
    scene.CreateNode("label", &node);
    ButtonGrayComponent& gray = node.AddComponent<ButtonGrayComponent>();
    gray.garyColor = {0.2f, 0.2f, 0.2f, 0.8f};
    node.SetActive(true);

    ASSERT_NE(gray.unActive, nullptr);
    engine::Node& overlay = *gray.unActive;
    EXPECT_EQ(overlay.Name(), "unActive");
    EXPECT_EQ(overlay.Parent(), &node);
    // The label was there first, so the overlay has to be moved to the front of the children;
    // appended, it would cover the label.
    EXPECT_EQ(overlay.GetSiblingIndex(), 0);
    const engine::Image& grey = *overlay.GetComponent<engine::Image>();
    // Sharing the button's sprite and its 200 by 80 size makes the grey fit the button's shape.
    EXPECT_EQ(grey.GetSprite()->name, "btn_green");
    EXPECT_EQ(grey.GetColor().a, 0.8f);
    EXPECT_EQ(overlay.GetComponent<engine::RectTransform>()->Size(), (engine::Vector2{200.0f, 80.0f}));

    scene.Tick(0.02f);
    EXPECT_FALSE(overlay.ActiveSelf());
    button.SetInteractable(false);
    // SetInteractable alone does not touch the overlay; the next tick does.
    scene.Tick(0.02f);
    EXPECT_TRUE(overlay.ActiveSelf());
    button.SetInteractable(true);
    scene.Tick(0.02f);
    EXPECT_FALSE(overlay.ActiveSelf());
}

TEST(ButtonGrayComponent, UsesAnAuthoredOverlay) {
    engine::Scene scene;
    engine::Node& node = scene.CreateNode("btnBuy");
    node.SetActive(false);
    // The button starts switched off, so the overlay has to show after the first tick without any
    // change of state.
    node.AddComponent<engine::Button>().SetInteractable(false);
    scene.CreateNode("icon", &node);
    engine::Node& authored = scene.CreateNode("unActive", &node);
    const ButtonGrayComponent& gray = node.AddComponent<ButtonGrayComponent>();
    node.SetActive(true);
    // The child is found by its name although it is not the first one. The count stays at 2, so no
    // second overlay was made.
    EXPECT_EQ(gray.unActive.Get(), &authored);
    EXPECT_EQ(node.ChildCount(), 2u);
    scene.Tick(0.02f);
    EXPECT_TRUE(authored.ActiveSelf());
}

// The text's position is its centre, and the icon hangs to its left as a child. The pair is
// centred on CenterPos by shifting the text, which takes the icon along.
TEST(FollowTextComponent, KeepsTheIconLeftOfTheTextAndCentresThePair) {
    engine::Scene scene;
    engine::Node& node = scene.CreateNode("lbGold");
    node.SetActive(false);
    engine::RectTransform& self = node.AddComponent<engine::RectTransform>();
    self.SetAnchoredPosition({0.0f, 40.0f});
    engine::Text& text = node.AddComponent<engine::Text>();
    engine::Node& iconNode = scene.CreateNode("icon", &node);
    engine::RectTransform& icon = iconNode.AddComponent<engine::RectTransform>();
    icon.SetSizeDelta({50.0f, 50.0f});
    FollowTextComponent& follow = node.AddComponent<FollowTextComponent>();
    follow.space = 6.0f;
    follow.isCenter = true;
    follow.CenterPos = 100.0f;
    node.SetActive(true);
    // followNode was not assigned above; activation filled it with the child's rect.
    ASSERT_EQ(follow.followNode.Get(), &icon);
    // With centred anchors the icon's position is measured from the middle of the text, which the
    // formula below relies on.
    EXPECT_EQ(icon.AnchorMin(), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(icon.AnchorMax(), (engine::Vector2{0.5f, 0.5f}));

    for (const char* shown : {"12", "1.23K", "999.99aa"}) {
        text.SetText(shown);
        scene.Tick(0.02f);
        const float width = text.RenderedWidth();
        EXPECT_GT(width, 0.0f) << shown;
        // Half of both widths plus the gap. A text 80 wide puts the icon at -(50 + 80) / 2 - 6 =
        // -71.
        EXPECT_EQ(icon.AnchoredPosition(), (engine::Vector2{-(50.0f + width) / 2.0f - 6.0f, 0.0f})) << shown;
        // That pair reaches from -71 - 25 = -96 to 40, so its middle lies 28 left of the text's
        // centre and the text moves to 100 + 28 = 128. The shift is half of icon plus gap, (50 +
        // 6) / 2, so it is the same for each width. The height of 40 is left alone.
        EXPECT_EQ(self.AnchoredPosition(), (engine::Vector2{128.0f, 40.0f})) << shown;
    }
    iconNode.SetActive(false);
    scene.Tick(0.02f);
    EXPECT_EQ(self.AnchoredPosition(), (engine::Vector2{100.0f, 40.0f})) << "a hidden icon takes no room";
}

}  // namespace
}  // namespace ringmerge
