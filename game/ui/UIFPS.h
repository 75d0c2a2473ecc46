// The debug overlay: the frame-rate readout and the grid its debug entry buttons are laid out on.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "game/ui/BaseUI.h"

namespace ringmerge {

struct GMInfo {
    std::string content;
    std::function<void()> callBack;
};

class UIFPS : public BaseUI {
public:
    std::string fpsText = "FPS";
    std::vector<GMInfo> list;
    bool isOpen = false;
    bool isHide = false;
    int initPosX = 40;
    int initPosY = 0;
    int width = 240;
    int height = 70;

    static std::string_view getPath() { return "UI/UIFPS"; }

    void OnUpdate() override;
    void AddGMInfo(std::function<void()> callBack, std::string content);
    // Where entry `index` sits on a screen `screenHeight` pixels high: down one column, then on to the next.
    engine::Rect EntryRect(int index, int screenHeight) const;
};

}  // namespace ringmerge
