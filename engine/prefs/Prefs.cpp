// The game's store facade and its frame hook.
#include "engine/prefs/Prefs.h"

#include <optional>
#include <stdexcept>

#include "engine/scene/Scene.h"
#include "engine/text/Format.h"

namespace engine {

PreferenceStore& Prefs::Open(const std::filesystem::path& path) {
    if (store)
        throw std::logic_error(Format("Prefs::Open({0}): the store {1} is open already; call Prefs::Close first.",
                                      path.string(), store->Path().string()));
    // If the constructor throws, the pointer stays empty and Open can be called again.
    store = std::make_unique<PreferenceStore>(path);
    return *store;
}

PreferenceStore& Prefs::Store() {
    if (!store) throw std::logic_error("Prefs::Store(): no preference store is open; call Prefs::Open at start-up.");
    return *store;
}

void Prefs::Close() {
    // The store's destructor makes the last commit. References obtained from Open or Store dangle
    // afterwards.
    store.reset();
}

void CommitFrames(Scene& scene, PreferenceStore& store, CommitPace pace) {
    if (pace.interval <= std::chrono::nanoseconds::zero()) {
        scene.AddFrameHook(FramePhase::EndOfFrame, [&store](float) { store.Commit(); });
        return;
    }
    scene.AddFrameHook(
        FramePhase::EndOfFrame,
        [&store, pace = std::move(pace), last = std::optional<std::chrono::steady_clock::time_point>{}](float) mutable {
            // Checked before the clock is read, so idle frames do not call `now`.
            if (!store.HasUncommittedChanges()) return;
            const auto now = pace.now();
            if (last && now - *last < pace.interval) return;
            // A failed commit is retried by the next frame rather than after a whole interval.
            if (store.Commit()) last = now;
        });
}

}  // namespace engine
