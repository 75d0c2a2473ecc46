// Where the preference store lives when the player does not say.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The store's file: `explicitPath` when given (the app's --save PATH), else $RINGMERGE_SAVE, else
// $XDG_DATA_HOME/ringmerge/prefs.sqlite3 (an absolute XDG_DATA_HOME only), else
// $HOME/.local/share/ringmerge/prefs.sqlite3. Empty values count as unset. Throws PrefsError when none applies.
// The store creates the missing folders when it opens.
std::filesystem::path ResolvePrefsPath(std::string_view explicitPath = {});

}  // namespace engine
