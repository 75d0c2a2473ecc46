// The composition root: the one architecture of the game, which registers every utility, model and system in a
// fixed order on its first access. Its registrations, and its answers to the models that ask the game as a whole,
// live at the top of the game (game/wiring), since they name every subsystem.
#pragma once

#include <string_view>

#include "game/core/Architecture.h"
#include "game/core/LogTool.h"

namespace ringmerge {

class App : public Architecture<App>, public ILogInterface {
public:
    // The prefix of the merge board's storage keys.
    static constexpr std::string_view SaveKey = "P195";

protected:
    void Init() override;
};

}  // namespace ringmerge
