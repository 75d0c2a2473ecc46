// The store's file from the command line, the environment and the XDG data folder.
#include "engine/prefs/PrefsPath.h"

#include <cstdlib>
#include <string>

#include "engine/prefs/PrefsError.h"

namespace engine {
namespace {

// Picks the store's file by trying the sources in a fixed order and stopping at the first that
// yields a path; it does not look at the disk. An unset variable is read as an empty view, so
// unset and empty values fall through alike.
std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

std::filesystem::path ResolvePrefsPath(std::string_view explicitPath) {
    if (!explicitPath.empty()) return std::filesystem::path(explicitPath);
    if (const std::string_view save = Environment("RINGMERGE_SAVE"); !save.empty()) return std::filesystem::path(save);
    const std::filesystem::path leaf = std::filesystem::path("ringmerge") / "prefs.sqlite3";
    // A relative folder is passed over, and an unset variable makes an empty path, which is not
    // absolute either.
    if (const std::filesystem::path data(Environment("XDG_DATA_HOME")); data.is_absolute()) return data / leaf;
    if (const std::string_view home = Environment("HOME"); !home.empty())
        return std::filesystem::path(home) / ".local" / "share" / leaf;
    throw PrefsError(
        "No place for the preference store: HOME, XDG_DATA_HOME and RINGMERGE_SAVE are unset. Set one of them, or pass "
        "--save PATH.");
}

}  // namespace engine
