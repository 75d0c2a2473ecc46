// Immediate-mode drawing for debug overlays. Once a frame, after the updates, the component runs a drawing pass in
// which the drawers on its node call in with labels and buttons; the pass keeps what was drawn (for the host to
// render and tests to read) and tells a button whether the press of that frame landed on it. GUI coordinates are
// pixels from the top-left corner of the screen, y down.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class ImmediateGui;

struct GuiStyle {
    int fontSize = 0;  // 0: the renderer's default
};

// A component that draws in the pass of the ImmediateGui on its node.
class IGuiDrawer {
public:
    virtual ~IGuiDrawer() = default;
    virtual void OnGUI(ImmediateGui& gui) = 0;
};

class ImmediateGui : public Component {
public:
    ImmediateGui() : Component(DrawnKind::Overlay) {}
    enum class ItemKind { Label, Button };
    struct DrawnItem {
        ItemKind kind = ItemKind::Label;
        Rect rect;
        std::string text;
        int fontSize = 0;
    };

    // The style every button is drawn in.
    GuiStyle& ButtonStyle() { return buttonStyle; }

    void Label(Rect rect, std::string_view text, const GuiStyle& style);
    // True when the press of this frame landed inside `rect`.
    bool Button(Rect rect, std::string_view text);

    // What the last pass drew, in drawing order.
    std::span<const DrawnItem> Drawn() const { return {items.data(), count}; }

    // A screen point (pixels from the lower-left corner, as input gives them) in GUI coordinates.
    static Vector2 ScreenToGuiPoint(Vector2 screen);

    void LateUpdate() override;

private:
    DrawnItem& Next();

    GuiStyle buttonStyle;
    // Kept across passes, so that drawing the same texts again reuses their room.
    std::vector<DrawnItem> items;
    size_t count = 0;
    bool pressed = false;
    Vector2 pressPoint;
    std::vector<IGuiDrawer*> drawers;
};

}  // namespace engine
