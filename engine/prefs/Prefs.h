// The one preference store the game uses, reached from anywhere, and the hook that commits a store every frame.
#pragma once

#include <filesystem>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

class Scene;

class Prefs {
public:
    // Opens the game's store; throws as PreferenceStore does, and std::logic_error when one is open already.
    static PreferenceStore& Open(const std::filesystem::path& path);
    static bool IsOpen() { return store != nullptr; }
    // Throws std::logic_error when no store is open.
    static PreferenceStore& Store();
    // Commits and closes the store; nothing happens when none is open.
    static void Close();

private:
    static inline std::unique_ptr<PreferenceStore> store;
};

// Commits the store at the end of every frame of the scene (a frame without writes costs one check). The store must
// outlive the scene's frames.
void CommitEveryFrame(Scene& scene, PreferenceStore& store);

}  // namespace engine
