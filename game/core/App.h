// The composition root: the one architecture of the game, which registers every utility, model and system in a
// fixed order on its first access.
#pragma once

#include "game/core/Architecture.h"
#include "game/core/LogTool.h"

namespace ringmerge {

class App : public Architecture<App>, public ILogInterface {
protected:
    void Init() override;
};

}  // namespace ringmerge
