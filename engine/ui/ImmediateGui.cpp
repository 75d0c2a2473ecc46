// The drawing pass: the press of the frame is read from the mouse, the live drawers draw in component order, and the
// record of the previous pass is overwritten in place.
#include "engine/ui/ImmediateGui.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"

namespace engine {

Vector2 ImmediateGui::ScreenToGuiPoint(Vector2 screen) {
    return {screen.x, static_cast<float>(Screen::Height()) - screen.y};
}

void ImmediateGui::LateUpdate() {
    pressed = Input::GetMouseButtonDown(MouseButton::Left);
    pressPoint = ScreenToGuiPoint(Input::MousePosition());
    count = 0;
    drawers.clear();
    GetNode().GetComponents(drawers);
    for (IGuiDrawer* drawer : drawers)
        if (const auto* component = dynamic_cast<const Component*>(drawer);
            component && component->IsActiveAndEnabled())
            drawer->OnGUI(*this);
    pressed = false;
}

ImmediateGui::DrawnItem& ImmediateGui::Next() {
    if (count == items.size()) items.emplace_back();
    return items[count++];
}

void ImmediateGui::Label(Rect rect, std::string_view text, const GuiStyle& style) {
    DrawnItem& item = Next();
    item.kind = ItemKind::Label;
    item.rect = rect;
    item.text.assign(text);
    item.fontSize = style.fontSize;
}

bool ImmediateGui::Button(Rect rect, std::string_view text) {
    DrawnItem& item = Next();
    item.kind = ItemKind::Button;
    item.rect = rect;
    item.text.assign(text);
    item.fontSize = buttonStyle.fontSize;
    return pressed && rect.Contains(pressPoint);
}

}  // namespace engine
