// A fresh preference store in a temporary folder for one test: opened as the game's store, closed and removed after.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/Prefs.h"

namespace testsupport {

class TempPrefs {
public:
    TempPrefs() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ringmerge-test-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        Open();
    }
    ~TempPrefs() {
        engine::Prefs::Close();
        std::filesystem::remove_all(folder);
    }
    TempPrefs(const TempPrefs&) = delete;
    TempPrefs& operator=(const TempPrefs&) = delete;

    std::filesystem::path Path() const { return folder / "prefs.sqlite3"; }
    engine::PreferenceStore& Store() { return engine::Prefs::Store(); }
    // Closes the store (committing it) and opens the file again, as a restart does.
    void Reopen() {
        engine::Prefs::Close();
        Open();
    }

private:
    void Open() { engine::Prefs::Open(Path()); }
    std::filesystem::path folder;
};

}  // namespace testsupport
