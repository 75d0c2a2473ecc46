// The advert service stand-in: a ready check for rewarded adverts, rewarded adverts that complete or fail, and
// interstitials, with a count of the requests of each kind and a record of the latest ones for tests.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/FrameHookLink.h"

namespace engine {

enum class AdvertMode {
    AlwaysReady,  // the ready check says yes and rewarded adverts complete
    NeverReady,   // the ready check says no; a rewarded advert shown anyway fails
    Fails,        // the ready check says yes and rewarded adverts fail
};

enum class AdvertKind { Rewarded, Interstitial };

struct AdvertRequest {
    AdvertKind kind;
    std::string placement;
};

// Outcomes arrive on the main thread in the input phase of a later frame of the current scene, never inside the show
// call. Every request is logged at information level with its placement.
class AdvertService {
public:
    static constexpr std::string_view InterstitialPlacement = "interstitial";

    // The instance the game talks to.
    static AdvertService& Shared();

    AdvertService() = default;
    AdvertService(const AdvertService&) = delete;
    AdvertService& operator=(const AdvertService&) = delete;

    // How adverts shown from now on behave; `delaySeconds` is the scaled game time from the show call to the outcome.
    void Configure(AdvertMode mode, float delaySeconds = 0.0f);
    AdvertMode Mode() const { return mode; }
    float DelaySeconds() const { return delaySeconds; }

    bool IsRewardedReady();
    // Exactly one of the two actions runs later, unless the scene ends first; either may be empty.
    void ShowRewarded(std::string_view placement, std::function<void()> onCompleted, std::function<void()> onFailed);
    void ShowInterstitial(std::string_view placement = InterstitialPlacement);

    // The record keeps the latest requests only, so that a long run's memory stays flat.
    static constexpr size_t KeptRequests = 64;

    int ReadyChecks() const { return readyChecks; }
    // The latest KeptRequests requests, oldest first.
    const std::deque<AdvertRequest>& Requests() const { return requests; }
    // Every request of the kind so far.
    size_t RequestCount(AdvertKind kind) const { return requestCounts[static_cast<size_t>(kind)]; }
    // Rewarded adverts that played to the end (their reward was paid) so far.
    size_t CompletedCount() const { return completedCount; }
    // Rewarded adverts shown whose outcome has not arrived yet.
    size_t PlayingCount() const { return playing.size(); }

private:
    struct Playing {
        std::string placement;
        bool completes = true;
        float secondsLeft = 0.0f;
        std::function<void()> onCompleted;
        std::function<void()> onFailed;
    };

    void Record(AdvertKind kind, std::string_view placement);
    bool LinkToScene();
    void Step(float deltaTime);

    AdvertMode mode = AdvertMode::AlwaysReady;
    float delaySeconds = 0.0f;
    int readyChecks = 0;
    std::deque<AdvertRequest> requests;
    std::array<size_t, 2> requestCounts{};
    size_t completedCount = 0;
    std::vector<Playing> playing;
    FrameHookLink hook;
};

}  // namespace engine
