/*
 * Runs GET and POST requests against a local server and judges them by the server's record and the
 * captured log. HttpManager returns a routine, CoDelegator starts it, and ticking the scene
 * together with the shared web client carries it to its end. The tests look for failures in the
 * error log, since the helper that runs a routine gets no result from it.
 */
#include "game/services/HttpManager.h"

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"
#include "game/core/CoDelegator.h"
#include "support/LocalHttpServer.h"

namespace ringmerge {
namespace {

using testsupport::LocalHttpServer;

class HttpManagerTest : public ::testing::Test {
protected:
    // Runs the routine on CoDelegator until it ends.
    void Run(engine::Routine routine) {
        // The handle lets the wait end with this routine, whatever else may be running on the
        // scene.
        const engine::RoutineHandle handle = CoDelegator::StartRoutine(std::move(routine));
        ASSERT_TRUE(testsupport::TickUntil(scene, engine::WebClient::Shared(),
                                           [&] { return !scene.Routines().IsRunning(handle); }));
    }

    LocalHttpServer server;
    // StartRoutine is given no scene, yet its routines run on this one, so it has to exist before
    // Run is called.
    engine::Scene scene;
    engine::LogCapture capture;
};

TEST_F(HttpManagerTest, GetAndPostReachTheServerWithTheJsonBodyAndHeader) {
    Run(HttpManager::Instance().GetRequest(server.Url("/ping")));
    // The Chinese text shows that the body arrives as unchanged UTF-8.
    Run(HttpManager::Instance().PostRequest(server.Url("/report"), R"({"text":"金币 1.5K"})"));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["method"], "GET");
    EXPECT_EQ(requests[0]["path"], "/ping");
    EXPECT_EQ(requests[1]["method"], "POST");
    EXPECT_EQ(requests[1]["body"], R"({"text":"金币 1.5K"})");
    EXPECT_EQ(requests[1]["headers"]["Content-Type"], "application/json;charset=utf-8");
    EXPECT_TRUE(capture.Messages(engine::LogLevel::Error).empty());
}

TEST_F(HttpManagerTest, FailuresAreLoggedWithTheirErrorText) {
    const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/ping";
    Run(HttpManager::Instance().GetRequest(refused));
    Run(HttpManager::Instance().PostRequest(server.Url("/status/500"), "{}"));
    const auto errors = capture.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    const std::string refusedPrefix = "[HttpManager]:GET " + refused + " failed: ";
    EXPECT_TRUE(errors[0].starts_with(refusedPrefix)) << errors[0];
    // The wording comes from libcurl, so the test only asks that some text follows the prefix.
    EXPECT_GT(errors[0].size(), refusedPrefix.size()) << "libcurl's error text follows";
    EXPECT_EQ(errors[1], "[HttpManager]:POST " + server.Url("/status/500") + " failed: HTTP 500");
}

TEST_F(HttpManagerTest, StoppingTheRoutineReleasesItsRequest) {
    const engine::RoutineHandle handle =
        CoDelegator::StartRoutine(HttpManager::Instance().GetRequest(server.Url("/slow/5")));
    // One tick is enough for the request to count as active, and the slow path keeps it from
    // finishing before it is stopped.
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(engine::WebClient::Shared().ActiveCount(), 1u);
    // The count falls without another tick, so the request is released with its routine. A stopped
    // request is not logged as a failure.
    CoDelegator::StopRoutine(handle);
    EXPECT_EQ(engine::WebClient::Shared().ActiveCount(), 0u);
    EXPECT_TRUE(capture.Messages(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace ringmerge
