// A run was asked to open a window that no class registers: a mistake in the command line, not in the game.
#pragma once

#include <stdexcept>

namespace ringmerge {

class UnknownWindowError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace ringmerge
