// Adverts in play count down the scene's scaled time in the input phase of each frame and end there.
#include "engine/services/AdvertService.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/text/Format.h"

namespace engine {

// Records and logs each advert request and, for rewarded ones, later calls one of two actions.
// ShowRewarded queues an entry in `playing` with the outcome and delay configured at that moment;
// the input-phase hook attached by LinkToScene runs Step, which counts entries down and settles
// them. Interstitials stop at the record and the log.
AdvertService& AdvertService::Shared() {
    static AdvertService service;
    return service;
}

// Entries already in `playing` carry their own outcome and delay, so a change here leaves them
// alone. A negative delay counts as 0, which ends the advert at the next Step.
void AdvertService::Configure(AdvertMode newMode, float newDelaySeconds) {
    mode = newMode;
    delaySeconds = newDelaySeconds < 0.0f ? 0.0f : newDelaySeconds;
}

bool AdvertService::IsRewardedReady() {
    ++readyChecks;
    const bool ready = mode != AdvertMode::NeverReady;
    Log::Info(Format("Advert service: rewarded advert ready check: {0}", ready ? "ready" : "not ready"));
    return ready;
}

void AdvertService::ShowRewarded(std::string_view placement, std::function<void()> onCompleted,
                                 std::function<void()> onFailed) {
    Record(AdvertKind::Rewarded, placement);
    Log::Info(Format("Advert service: show rewarded advert, placement \"{0}\"", placement));
    // Must come before the push below: linking may clear `playing`, which would take the new entry
    // with it. A dropped advert still counts as a request, but neither action runs.
    if (!LinkToScene()) {
        Log::Error(Format(
            "Advert service: no scene is running, so the rewarded advert \"{0}\" could never end and is dropped; "
            "create the scene before showing adverts",
            placement));
        return;
    }
    playing.push_back({std::string(placement), mode == AdvertMode::AlwaysReady, delaySeconds, std::move(onCompleted),
                       std::move(onFailed)});
}

void AdvertService::ShowInterstitial(std::string_view placement) {
    Record(AdvertKind::Interstitial, placement);
    Log::Info(Format("Advert service: show interstitial advert, placement \"{0}\"", placement));
}

void AdvertService::Record(AdvertKind kind, std::string_view placement) {
    ++requestCounts[static_cast<size_t>(kind)];
    // Dropping the oldest first keeps at most KeptRequests entries; the totals in `requestCounts`
    // go on rising.
    if (requests.size() == KeptRequests) requests.pop_front();
    requests.push_back({kind, std::string(placement)});
}

bool AdvertService::LinkToScene() {
    // Adverts asked for in a scene that has ended have no one left to pay.
    if (!hook.IsLinked()) playing.clear();
    return hook.LinkToCurrentScene(FramePhase::Input, [this](float deltaTime) { Step(deltaTime); });
}

void AdvertService::Step(float deltaTime) {
    if (playing.empty()) return;
    // Ended entries leave `playing` before any action runs, because an action that calls
    // ShowRewarded changes that vector.
    std::vector<Playing> ended;
    for (size_t i = 0; i < playing.size();) {
        // With a delay of 1.0 and steps of 0.5, the first leaves 0.5 and the second leaves 0.0,
        // which ends the advert.
        playing[i].secondsLeft -= deltaTime;
        if (playing[i].secondsLeft > 0.0f) {
            ++i;
            continue;
        }
        ended.push_back(std::move(playing[i]));
        playing.erase(playing.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Actions may show further adverts; those join `playing` and end in a later frame.
    for (Playing& advert : ended) {
        Log::Info(Format("Advert service: rewarded advert \"{0}\" {1}", advert.placement,
                         advert.completes ? "completed" : "failed"));
        if (advert.completes) ++completedCount;
        std::function<void()>& action = advert.completes ? advert.onCompleted : advert.onFailed;
        // Either action may be empty, and calling an empty std::function throws.
        if (action) action();
    }
}

}  // namespace engine
