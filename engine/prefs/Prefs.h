// The one preference store the game uses, reached from anywhere, and the hook that commits a store at frame ends.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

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

// How often the frame hook commits what may wait: at most once per `interval` of the host's real time, as `now` reads
// it, however fast frames run. Due writes (see PreferenceStore) are committed at the end of the frame that made them,
// whatever the pace. So a killed process loses at most `interval` of paced writes and no due one. A failed commit is
// tried again after an interval, not at every frame, so that a disk that fails or a lock held elsewhere does not stall
// every frame. Held-back writes go with the next commit, or with the close.
struct CommitPace {
    std::chrono::nanoseconds interval{0};
    std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
};

// Commits the store at the end of the scene's frames as `pace` allows (a frame without changes costs one check). The
// store must outlive the scene's frames.
void CommitFrames(Scene& scene, PreferenceStore& store, CommitPace pace = {});

}  // namespace engine
