/*
 * Runs the web client against a local HTTP server and checks what a request reports when it
 * succeeds, fails, times out, is dropped or outlives its client. Requests make progress as frames
 * go by, so the tests start them, then call TickUntil with the scene, the client and a condition.
 * Its result is asserted before any outcome is read. Routine tests wait inside a coroutine
 * instead, and compare frame numbers to see when it resumed.
 */
#include "engine/services/WebClient.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "support/LocalHttpServer.h"

namespace engine {
namespace {

using testsupport::LocalHttpServer;
using testsupport::TickUntil;

// Routines are started on a component, so the tests need one with no behaviour of its own.
class Host : public Component {};

// The request is taken by value, so the coroutine frame holds it until the routine ends or is
// stopped. The two results are references and must still exist whenever the routine resumes.
// IsDone is asked before the first wait, so a request that has already finished costs no extra
// frame.
Routine AwaitRequest(WebRequest request, int64_t& endFrame, std::string& body) {
    while (!request.IsDone())
        co_await NextFrame{};
    endFrame = Time::FrameCount();
    body = request.Body();
}

// Members are destroyed in reverse order: the client goes first, then the scene, and the server
// last, after everything that may still be talking to it.
class WebClientTest : public ::testing::Test {
protected:
    LocalHttpServer server;
    Scene scene;
    WebClient client;
};

TEST_F(WebClientTest, GetAndPostDeliverBodyStatusAndHeadersInAFrame) {
    WebRequest get = client.Get(server.Url("/hello"));
    WebRequest post =
        client.Post(server.Url("/submit"), R"({"gold":"1.5K"})", {"Content-Type: application/json;charset=utf-8"});
    // No frame has passed since the calls, so both must still be pending: starting a request does
    // not wait for its answer.
    EXPECT_FALSE(get.IsDone());
    EXPECT_FALSE(post.IsDone());
    ASSERT_TRUE(TickUntil(scene, client, [&] { return get.IsDone() && post.IsDone(); }));
    EXPECT_TRUE(get.Succeeded());
    EXPECT_EQ(get.Status(), 200);
    EXPECT_EQ(get.Body(), "hello /hello");
    EXPECT_TRUE(post.Succeeded()) << post.Error();
    EXPECT_EQ(client.ActiveCount(), 0u);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // Both transfers run at the same time and may reach the server in either order, so the POST is
    // picked by its method and not by its position.
    const auto& posted = requests[0]["method"] == "POST" ? requests[0] : requests[1];
    EXPECT_EQ(posted["path"], "/submit");
    EXPECT_EQ(posted["body"], R"({"gold":"1.5K"})");
    EXPECT_EQ(posted["headers"]["Content-Type"], "application/json;charset=utf-8");
}

TEST_F(WebClientTest, ARoutineResumesInTheFrameItsTransferEnds) {
    Host& host = scene.CreateNode("host").AddComponent<Host>();
    int64_t routineEnd = -1;
    int64_t transferEnd = -1;
    std::string body;
    const RoutineHandle handle = host.StartRoutine(AwaitRequest(client.Get(server.Url("/routine")), routineEnd, body));
    // Records the first frame that ends with no transfer active; -1 means not yet, and keeps later
    // frames from overwriting the number. If the routine noticed the end one frame late,
    // routineEnd would be one greater than this.
    scene.AddFrameHook(FramePhase::EndOfFrame, [&](float) {
        if (transferEnd < 0 && client.ActiveCount() == 0) transferEnd = Time::FrameCount();
    });
    ASSERT_TRUE(TickUntil(scene, client, [&] { return !scene.Routines().IsRunning(handle); }));
    EXPECT_EQ(body, "hello /routine");
    EXPECT_GT(routineEnd, 0);
    EXPECT_EQ(routineEnd, transferEnd) << "the client is pumped before the routines step";
}

TEST_F(WebClientTest, FailuresAlwaysCarryAnErrorText) {
    struct Case {
        std::string url;
        long status;
        std::string error;  // empty: any libcurl text
    };
    const std::string closed = "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/";
    // The first two get an answer, so their status is kept and the error text is built from it.
    // The other three get no HTTP answer (a port nobody listens on, an address without a host, a
    // scheme other than HTTP) and must report status 0.
    const Case cases[] = {
        {server.Url("/status/500"), 500, "HTTP 500"},
        {server.Url("/status/404"), 404, "HTTP 404"},
        {closed, 0, ""},
        {"http://", 0, ""},
        {"ftp://127.0.0.1/file", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        WebRequest request = client.Get(c.url);
        ASSERT_TRUE(TickUntil(scene, client, [&] { return request.IsDone(); }));
        EXPECT_FALSE(request.Succeeded());
        EXPECT_EQ(request.Status(), c.status);
        if (c.error.empty())
            EXPECT_FALSE(request.Error().empty());
        else
            EXPECT_EQ(request.Error(), c.error);
    }
    WebRequest failed = client.Get(server.Url("/status/500"));
    ASSERT_TRUE(TickUntil(scene, client, [&] { return failed.IsDone(); }));
    EXPECT_EQ(failed.Body(), "status 500") << "the body of an error answer stays readable";
}

TEST_F(WebClientTest, SecretsNeverShowInErrorTextsOrDisplayAddresses) {
    // Using the closed port as a secret makes the connection fail with a text that would name it.
    const std::string port = std::to_string(LocalHttpServer::ClosedPort());
    client.AddSecret(port);
    client.AddSecret("f00dcafe");
    WebRequest request = client.Post("http://127.0.0.1:" + port + "/robot/send?access_token=f00dcafe", "{}", {});
    EXPECT_EQ(request.DisplayUrl(), "http://127.0.0.1:***/robot/send?access_token=***");
    ASSERT_TRUE(TickUntil(scene, client, [&] { return request.IsDone(); }));
    ASSERT_FALSE(request.Error().empty());
    EXPECT_EQ(request.Error().find(port), std::string::npos) << request.Error();
    // Proves that the port had been in the text and was masked; without this, a message that never
    // mentioned the port would pass too.
    EXPECT_NE(request.Error().find("***"), std::string::npos) << request.Error();
}

TEST_F(WebClientTest, AnAbandonedRequestLeavesTheClient) {
    Host& host = scene.CreateNode("host").AddComponent<Host>();
    int64_t routineEnd = -1;
    std::string body;
    const RoutineHandle handle = host.StartRoutine(AwaitRequest(client.Get(server.Url("/slow/5")), routineEnd, body));
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(client.ActiveCount(), 1u);
    // Stopping the routine destroys the request held in its frame, and the transfer must leave the
    // client at once, with no tick in between.
    host.StopRoutine(handle);
    EXPECT_EQ(client.ActiveCount(), 0u);
    scene.Tick(1.0f / 60.0f);
    // Still the starting value, so AwaitRequest never got past its loop.
    EXPECT_EQ(routineEnd, -1);
}

TEST_F(WebClientTest, TheTotalTimeoutEndsASlowTransfer) {
    client.SetTimeouts({std::chrono::milliseconds(1000), std::chrono::milliseconds(200)});
    WebRequest request = client.Get(server.Url("/slow/3"));
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(TickUntil(scene, client, [&] { return request.IsDone(); }));
    // The bound lies above both limits set, 1000 and 200 ms, which leaves room for a loaded
    // machine.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_FALSE(request.Error().empty());
}

TEST(WebClient, RequestsOutlivingTheirClientEndWithAnError) {
    // The optional lets the request be declared outside the block but made by the client inside
    // it, so that it outlives the client. No tick runs in between, so destroying the client is
    // what ends the request.
    std::optional<WebRequest> request;
    {
        WebClient client;
        request.emplace(client.Get("http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/"));
    }
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "the web client shut down before the transfer ended");
}

}  // namespace
}  // namespace engine
