// The debug overlay: the frame-rate readout, drawn in immediate mode with a button that opens it, and the grid its
// debug entry buttons are laid out on.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/ImmediateGui.h"
#include "game/ui/BaseUI.h"

namespace ringmerge {

struct GMInfo {
    std::string content;
    std::function<void()> callBack;
};

class UIFPS : public BaseUI, public engine::IGuiDrawer {
public:
    engine::GuiStyle gUIStyle;  // the readout's style; font size 30 from creation on
    std::string fpsText = "FPS";
    std::vector<GMInfo> list;
    bool isOpen = false;
    bool isHide = false;
    int initPosX = 40;
    int initPosY = 0;
    int width = 240;
    int height = 70;

    static std::string_view getPath() { return "UI/UIFPS"; }

    // Sets the readout's style and gives the window its immediate-mode drawing.
    void Awake() override;
    void OnUpdate() override;
    // The readout unless hidden, then the open button until it has been pressed.
    void OnGUI(engine::ImmediateGui& gui) override;
    void AddGMInfo(std::function<void()> callBack, std::string content);
    // Where entry `index` sits on a screen `screenHeight` pixels high: down one column, then on to the next.
    engine::Rect EntryRect(int index, int screenHeight) const;

private:
    // Draws a button at entry `index` of the grid; true when it was pressed this frame.
    bool AddButton(engine::ImmediateGui& gui, int index, std::string_view content) const;
};

}  // namespace ringmerge
