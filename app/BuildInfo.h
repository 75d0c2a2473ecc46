// What this executable is: the game's version and the commit it was built from.
#pragma once

#include <string>

namespace ringmerge {

// "ringmerge 0.1.0 (commit 0123456789ab)".
std::string VersionText();

}  // namespace ringmerge
