#include "engine/services/AdvertService.h"

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct Outcomes {
    int completed = 0;
    int failed = 0;
};

// Both callbacks keep a reference to `outcomes`, which therefore has to outlive the advert.
void ShowCounted(AdvertService& service, Outcomes& outcomes, std::string_view placement = "ad") {
    service.ShowRewarded(
        placement, [&] { ++outcomes.completed; }, [&] { ++outcomes.failed; });
}

TEST(AdvertService, EachModeAnswersTheReadyCheckAndEndsTheAdvertInTheNextFrame) {
    struct Case {
        AdvertMode mode;
        bool ready;
        int completed;
        int failed;
    };
    const Case cases[] = {
        {AdvertMode::AlwaysReady, true, 1, 0},
        {AdvertMode::NeverReady, false, 0, 1},
        {AdvertMode::Fails, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Scene scene;
        AdvertService service;
        service.Configure(c.mode);
        Outcomes outcomes;
        EXPECT_EQ(service.IsRewardedReady(), c.ready);
        ShowCounted(service, outcomes);
        EXPECT_EQ(outcomes.completed + outcomes.failed, 0) << "an outcome never arrives inside the show call";
        scene.Tick(0.1f);
        EXPECT_EQ(outcomes.completed, c.completed);
        EXPECT_EQ(outcomes.failed, c.failed);
        scene.Tick(0.1f);
        // A second tick shows that the outcome is reported once and the advert does not linger.
        EXPECT_EQ(outcomes.completed + outcomes.failed, 1);
        // The one check counted is the explicit call above; showing an advert adds none.
        EXPECT_EQ(service.ReadyChecks(), 1);
    }
}

TEST(AdvertService, TheDelayCountsScaledGameSeconds) {
    Scene scene;
    AdvertService service;
    // Each tick adds 0.25 * 0.5 = 0.125 scaled seconds: seven make 0.875, still short of the
    // delay, and the eighth reaches exactly 1.0.
    service.Configure(AdvertMode::AlwaysReady, 1.0f);
    Time::SetTimeScale(0.5f);
    Outcomes outcomes;
    ShowCounted(service, outcomes);
    for (int frame = 0; frame < 7; ++frame)
        scene.Tick(0.25f);
    EXPECT_EQ(outcomes.completed, 0);
    EXPECT_EQ(service.PlayingCount(), 1u);
    scene.Tick(0.25f);
    EXPECT_EQ(outcomes.completed, 1);
    EXPECT_EQ(service.PlayingCount(), 0u);
}

TEST(AdvertService, AnAdvertShownFromAnOutcomeEndsInALaterFrame) {
    Scene scene;
    AdvertService service;
    Outcomes outcomes;
    // The callback shows another advert while the service is handling outcomes. The second one has
    // no delay either, yet must not end in the same tick.
    service.ShowRewarded(
        "first", [&] { ShowCounted(service, outcomes, "second"); }, nullptr);
    scene.Tick(0.1f);
    EXPECT_EQ(outcomes.completed, 0);
    scene.Tick(0.1f);
    EXPECT_EQ(outcomes.completed, 1);
}

TEST(AdvertService, RecordsAndLogsEveryRequestWithItsPlacement) {
    Scene scene;
    LogCapture capture;
    AdvertService service;
    // Both callbacks may be null: the advert still plays and its completion is logged.
    service.ShowRewarded("ad", nullptr, nullptr);
    // Without an argument the placement is recorded as "interstitial".
    service.ShowInterstitial();
    service.ShowInterstitial("newFloor");
    ASSERT_EQ(service.Requests().size(), 3u);
    EXPECT_EQ(service.Requests()[0].kind, AdvertKind::Rewarded);
    EXPECT_EQ(service.Requests()[0].placement, "ad");
    EXPECT_EQ(service.Requests()[1].kind, AdvertKind::Interstitial);
    EXPECT_EQ(service.Requests()[1].placement, "interstitial");
    EXPECT_EQ(service.Requests()[2].placement, "newFloor");
    EXPECT_EQ(service.RequestCount(AdvertKind::Interstitial), 2u);
    scene.Tick(0.1f);
    // The three requests are logged when made, and the completion follows in the tick.
    // Interstitials log no outcome.
    EXPECT_EQ(capture.Messages(LogLevel::Info),
              (std::vector<std::string>{"Advert service: show rewarded advert, placement \"ad\"",
                                        "Advert service: show interstitial advert, placement \"interstitial\"",
                                        "Advert service: show interstitial advert, placement \"newFloor\"",
                                        "Advert service: rewarded advert \"ad\" completed"}));
}

TEST(AdvertService, AdvertsOfAnEndedSceneNeverEnd) {
    AdvertService service;
    Outcomes outcomes;
    {
        Scene scene;
        // Still pending when its scene ends, so it is dropped without an outcome; the service then
        // plays the next advert on the new scene.
        ShowCounted(service, outcomes, "old");
    }
    Scene scene;
    ShowCounted(service, outcomes, "new");
    scene.Tick(0.1f);
    EXPECT_EQ(outcomes.completed, 1);
    EXPECT_EQ(service.PlayingCount(), 0u);
}

TEST(AdvertService, WithoutASceneARewardedAdvertIsRefusedWithAnError) {
    LogCapture capture;
    AdvertService service;
    Outcomes outcomes;
    ShowCounted(service, outcomes);
    // Nothing is left waiting for a tick that cannot come, and the single error names the
    // placement.
    EXPECT_EQ(service.PlayingCount(), 0u);
    ASSERT_EQ(capture.Messages(LogLevel::Error).size(), 1u);
    EXPECT_NE(capture.Messages(LogLevel::Error)[0].find("\"ad\""), std::string::npos);
}

TEST(AdvertService, AServiceGoneBeforeItsSceneLeavesAHarmlessHook) {
    Scene scene;
    Outcomes outcomes;
    {
        AdvertService service;
        ShowCounted(service, outcomes);
    }
    // The scene still runs its frame, but the advert went with the service, so neither callback is
    // called.
    scene.Tick(0.1f);
    EXPECT_EQ(outcomes.completed + outcomes.failed, 0);
}

// A long run's record stays bounded while the counts go on.
TEST(AdvertService, KeepsOnlyTheLatestRequests) {
    AdvertService service;
    const int shown = 10'000;
    // No scene is needed to record an interstitial. Just the final request has its own placement,
    // so finding it at the back shows that older entries are the ones discarded.
    for (int i = 0; i < shown; ++i)
        service.ShowInterstitial(i == shown - 1 ? "last" : "interstitial");
    EXPECT_EQ(service.Requests().size(), AdvertService::KeptRequests);
    EXPECT_EQ(service.Requests().back().placement, "last");
    // The count covers all 10,000 requests, so it cannot be taken from the shortened list.
    EXPECT_EQ(service.RequestCount(AdvertKind::Interstitial), static_cast<size_t>(shown));
    EXPECT_EQ(service.RequestCount(AdvertKind::Rewarded), 0u);
}

}  // namespace
}  // namespace engine
