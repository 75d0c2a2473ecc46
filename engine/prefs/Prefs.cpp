// The game's store facade and its frame hook.
#include "engine/prefs/Prefs.h"

#include <optional>
#include <stdexcept>

#include "engine/scene/Scene.h"
#include "engine/text/Format.h"

namespace engine {

// Owns the game's single store behind static functions and installs a frame hook that commits
// whichever store it is given. Open must come before Store, and Close before another Open. The
// hook holds its store by reference and keeps its own commit times.
PreferenceStore& Prefs::Open(const std::filesystem::path& path) {
    if (store)
        throw std::logic_error(Format("Prefs::Open({0}): the store {1} is open already; call Prefs::Close first.",
                                      path.string(), store->Path().string()));
    store = std::make_unique<PreferenceStore>(path);
    return *store;
}

PreferenceStore& Prefs::Store() {
    if (!store) throw std::logic_error("Prefs::Store(): no preference store is open; call Prefs::Open at start-up.");
    return *store;
}

void Prefs::Close() {
    store.reset();
}

void CommitFrames(Scene& scene, PreferenceStore& store, CommitPace pace) {
    if (pace.interval <= std::chrono::nanoseconds::zero()) {
        scene.AddFrameHook(FramePhase::EndOfFrame, [&store](float) { store.Commit(); });
        return;
    }
    struct Last {
        std::optional<std::chrono::steady_clock::time_point> commit;
        std::optional<std::chrono::steady_clock::time_point> failure;
    };
    scene.AddFrameHook(FramePhase::EndOfFrame, [&store, pace = std::move(pace), last = Last{}](float) mutable {
        if (!store.HasUncommittedChanges()) return;
        const auto now = pace.now();
        // Tested before CommitDue, so after a failure even due writes wait out the interval.
        if (last.failure && now - *last.failure < pace.interval) return;
        // With an interval of 1 s, a paced write 0.4 s after the last commit waits, while a due
        // one goes out now. Before the first commit nothing waits.
        if (!store.CommitDue() && last.commit && now - *last.commit < pace.interval) return;
        if (store.Commit()) {
            last.commit = now;
            last.failure.reset();
        } else {
            last.failure = now;
        }
    });
}

}  // namespace engine
