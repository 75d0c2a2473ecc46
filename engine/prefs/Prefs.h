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

// How often the frame hook may commit: at most once per `interval` of the host's real time, as `now` reads it. The
// bound a killed process can lose is then `interval` of real time however fast frames run: at 60 fps an interval of
// one frame commits every frame, and a run many times faster than real time commits as often as a real-time one
// instead of once per simulated frame. Held-back writes go with the next frame that may commit, or with the close.
struct CommitPace {
    std::chrono::nanoseconds interval{0};
    std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
};

// Commits the store at the end of the scene's frames that leave changes, as often as `pace` allows (a frame without
// changes costs one check). The store must outlive the scene's frames.
void CommitFrames(Scene& scene, PreferenceStore& store, CommitPace pace = {});

}  // namespace engine
