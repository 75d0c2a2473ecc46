// The frame-rate readout, refreshed every frame while shown, its drawing pass, and the entry grid.
#include "game/ui/UIFPS.h"

#include <cstdio>
#include <utility>

#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "game/ui/ResolutionManager.h"

namespace ringmerge {

// Draws the frame rate and an open button in immediate mode. OnUpdate composes the text and OnGUI
// only draws it, while EntryRect turns an entry's index into its place on the grid.
void UIFPS::Awake() {
    BaseUI::Awake();
    gUIStyle.fontSize = 30;
    GetNode().GetOrAddComponent<engine::ImmediateGui>();
}

void UIFPS::OnGUI(engine::ImmediateGui& gui) {
    if (!isHide) {
        gui.Label({40.0f, 0.0f, 100.0f, 20.0f}, fpsText, gUIStyle);
        gui.ButtonStyle().fontSize = 30;
    }
    // Hiding the readout does not hide this button; only isOpen does. Entry 1 starts at y = 70,
    // which keeps it below the label.
    if (!isOpen && AddButton(gui, 1, "∨")) isOpen = true;
}

bool UIFPS::AddButton(engine::ImmediateGui& gui, int index, std::string_view content) const {
    return gui.Button(EntryRect(index, engine::Screen::Height()), content);
}

void UIFPS::OnUpdate() {
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.1f", static_cast<double>(ResolutionManager::Instance().FPS()));
    fpsText = std::string("FPS: ") + rate;
}

void UIFPS::AddGMInfo(std::function<void()> callBack, std::string content) {
    list.push_back({std::move(content), std::move(callBack)});
}

engine::Rect UIFPS::EntryRect(int index, int screenHeight) const {
    // With the default sizes and a height of 1920, rows is 1920 / 70 - 1 = 26. Entry 27 then gives
    // column 1 and row 1, so x = 280 and y = 70. Below a height of 140 rows is 0, and the test on
    // it avoids a division by zero by keeping a single column.
    const int rows = (screenHeight - initPosY) / height - 1;
    int x = initPosX;
    if (rows > 0 && index > rows) {
        const int column = index / rows;
        x = initPosX + width * column;
        index -= column * rows;
    }
    return {static_cast<float>(x), static_cast<float>(initPosY + index * height), static_cast<float>(width),
            static_cast<float>(height)};
}

}  // namespace ringmerge
