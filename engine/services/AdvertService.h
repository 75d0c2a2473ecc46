// The advert service stand-in: a ready check for rewarded adverts, rewarded adverts that complete or fail, and
// interstitials, with a record of every request for tests.
#pragma once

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

    int ReadyChecks() const { return readyChecks; }
    const std::vector<AdvertRequest>& Requests() const { return requests; }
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

    bool LinkToScene();
    void Step(float deltaTime);

    AdvertMode mode = AdvertMode::AlwaysReady;
    float delaySeconds = 0.0f;
    int readyChecks = 0;
    std::vector<AdvertRequest> requests;
    std::vector<Playing> playing;
    FrameHookLink hook;
};

}  // namespace engine
