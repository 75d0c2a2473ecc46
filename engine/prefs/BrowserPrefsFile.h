// The preference store's rows in the browser's IndexedDB (the web place), loaded with the save's Web Lock once the
// page knows which save it plays, before the game starts; the JavaScript side is BrowserPrefsFile.js.
//
// Durability: each commit is one IndexedDB transaction, all rows or none. The browser writes it after the frame, so a
// reload or a closed tab loses at most the commits not yet written (those of the last frame or so) and never leaves a
// half-written save. A transaction the browser refuses is reported at a later commit and written again with it.
//
// One store per save: the page holds the Web Lock of the save's name for its life, and a second tab on that save is
// refused with PrefsLockedError before it reads anything.
#pragma once

#include <filesystem>

#include "engine/prefs/PrefsFile.h"

namespace engine {

class BrowserPrefsFile : public PrefsFile {
public:
    // Takes the lock of the save named `save` and reads its rows in the background, then calls `loaded` (from the
    // browser's event loop). A page that refuses to start before this holds no save.
    static void Prepare(const std::string& save, void (*loaded)());

    // `save` names a save Prepare read. Throws PrefsLockedError when another tab holds it and PrefsError when the browser
    // gives no storage or it was not loaded.
    explicit BrowserPrefsFile(const std::filesystem::path& save);

    const std::string& Name() const override { return name; }
    std::optional<std::string> Load(const std::function<void(const PrefsRow&)>& row) override;
    void MoveAside(const std::string& reason) override;
    void Begin() override;
    void SetAside(std::string_view key, std::string_view reason, std::string_view used,
                  std::string_view when) override;
    void SetAsideStrayKeys(std::string_view when) override;
    void Put(std::string_view key, const PrefValue& value) override;
    void Erase(std::string_view key) override;
    void EraseAll() override;
    void End() override;
    void Cancel() override;
    // The browser decides when its storage reaches the disk; nothing more can be asked of it.
    bool Sync() override { return true; }

private:
    std::string name;
    int handle = -1;
};

}  // namespace engine
