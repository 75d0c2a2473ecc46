/*
 * Checks that each analytics call sends one event, with level results packed into a
 * colon-separated name and custom events carrying their values separately.
 */
#include "game/services/BuriedEventMgr.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

namespace ringmerge {
namespace {

TEST(BuriedEventMgr, EachOperationSendsOneNamedEvent) {
    engine::Scene scene;
    engine::AnalyticsService& analytics = engine::AnalyticsService::Shared();
    // The service is shared, so events from earlier tests are dropped first, and this test's own
    // are dropped at the end.
    analytics.ClearEvents();
    BuriedEventMgr& events = BuriedEventMgr::Instance();
    events.GameLevelEvent(2, 15);
    events.GameSuccess("3-1", 1200);
    events.GameFailed("3-2", 0);
    events.TrackCustomEvent("shop", {{"item", "unit"}, {"price", 1.5e6}, {"ad", false}});

    struct Expected {
        const char* name;
        engine::AnalyticsValues values;
    };
    const Expected expected[] = {
        {"level:2:15", {}},
        {"GameSuccess:3-1:1200", {}},
        {"GameFailed:3-2:0", {}},
        {"shop", {{"item", "unit"}, {"price", 1.5e6}, {"ad", false}}},
    };
    // This has to stop the test on a mismatch, because the loop indexes the recorded events by the
    // expected count.
    ASSERT_EQ(analytics.Events().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(analytics.Events()[i].name, expected[i].name);
        EXPECT_EQ(analytics.Events()[i].values, expected[i].values) << expected[i].name;
    }
    analytics.ClearEvents();
}

}  // namespace
}  // namespace ringmerge
