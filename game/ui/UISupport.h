// The rate-the-game window: "btnYes" opens the platform's rate prompt and closes, "btnNo" just closes.
#pragma once

#include <string>

#include "game/ui/BaseUI.h"

namespace ringmerge {

class UISupport : public BaseUI {
public:
    void OnClick(const std::string& name) override;
};

}  // namespace ringmerge
