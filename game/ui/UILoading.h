// The loading screen: shown and closed by the start-up sequence; everything it shows is template data.
#pragma once

#include "game/ui/BaseUI.h"

namespace ringmerge {

class UILoading : public BaseUI {};

}  // namespace ringmerge
