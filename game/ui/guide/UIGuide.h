// The tutorial's window type: a plain window loaded from "UI/UIGuide" that a guide view may use as its area.
#pragma once

#include "game/ui/BaseUI.h"

namespace ringmerge {

class UIGuide : public BaseUI {};

}  // namespace ringmerge
