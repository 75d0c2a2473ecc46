// Registration of the game's utilities, models and systems, in that order.
#include "game/core/App.h"

namespace ringmerge {

void App::Init() {
    LogTool::Log(this, "Init");
}

}  // namespace ringmerge
