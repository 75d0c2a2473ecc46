// Where the game's data lives: <executable's folder>/../share/ringmerge, holding assets/ and fonts/. An installed
// copy carries them there, so a moved prefix still finds them; a build tree links them there from the sources. The web
// build finds them in its preloaded package, at /ringmerge.
#pragma once

#include <filesystem>

namespace engine {

std::filesystem::path DataDir();

}  // namespace engine
