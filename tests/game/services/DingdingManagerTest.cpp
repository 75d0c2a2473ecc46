/*
 * Sends webhook messages through DingdingManager to a local HTTP server and checks both what
 * arrives there and what is written to the log. The manager is used through static calls and its
 * settings outlive a test, so each test configures or loads them first and the tear-down empties
 * them. Posting is asynchronous: a routine on the scene drives a request of the shared web client,
 * and both must be ticked until no routine is left before the server's record and the captured log
 * can be compared.
 */
#include "game/services/DingdingManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"
#include "game/core/CoDelegator.h"
#include "support/LocalHttpServer.h"

namespace ringmerge {
namespace {

using testsupport::LocalHttpServer;

// Sixty-four hexadecimal digits, the form that loads from the environment without a warning.
const std::string kToken = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

class DingdingManagerTest : public ::testing::Test {
protected:
    // The settings are static, so without this the next test would inherit the URL and token.
    void TearDown() override { DingdingManager::Configure({}); }

    void Send(std::string_view context) {
        DingdingManager::SendDingText(context);
        // A failed ASSERT leaves only Send, not the calling test, which then goes on to its own
        // checks.
        ASSERT_TRUE(testsupport::TickUntil(scene, engine::WebClient::Shared(),
                                           [&] { return scene.Routines().RunningCount() == 0; }));
    }

    void ExpectTokenNeverLogged() const {
        for (const engine::LogEntry& entry : capture.Entries())
            EXPECT_EQ(entry.message.find(kToken), std::string::npos) << entry.message;
    }

    // Members are destroyed in reverse order, so the server is still there while the scene and its
    // routines go away.
    LocalHttpServer server;
    engine::Scene scene;
    engine::LogCapture capture;
};

TEST_F(DingdingManagerTest, PostsTheTextMessageItLogsWithItsFieldsInWireOrder) {
    DingdingManager::Configure({server.Url("/robot/send?access_token="), kToken});
    // CheckUrl answers true when the settings are incomplete, so false means the message can be
    // sent.
    EXPECT_FALSE(DingdingManager::CheckUrl());
    Send("服务器 \"ok\"");

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["method"], "POST");
    EXPECT_EQ(requests[0]["path"], "/robot/send?access_token=" + kToken);
    EXPECT_EQ(requests[0]["headers"]["Content-Type"], "application/json;charset=utf-8");
    const std::string body = requests[0]["body"];
    // ordered_json keeps the keys as they stand in the text. Plain json would sort them to at,
    // msgtype, text and hide the order on the wire.
    const auto message = nlohmann::ordered_json::parse(body);
    std::vector<std::string> keys;
    for (const auto& [key, value] : message.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"at", "text", "msgtype"}));
    EXPECT_EQ(message["at"].dump(), R"({"atMobiles":[],"atUserIds":[],"isAtAll":false})");
    EXPECT_EQ(message["text"]["content"], "服务器 \"ok\"");
    EXPECT_EQ(message["msgtype"], "text");
    EXPECT_NE(body.find('\n'), std::string::npos) << "pretty-printed";

    // The log line carries the very bytes that were posted, line breaks included.
    EXPECT_EQ(capture.Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"[DingdingManager]:发送dingding消息:" + body}));
    ExpectTokenNeverLogged();
}

TEST_F(DingdingManagerTest, FailedPostsAreLoggedWithoutTheToken) {
    // Nothing listens on this port, so the second post fails while connecting and never gets an
    // HTTP status.
    const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort());
    for (const std::string& sendUrl :
         {server.Url("/status/500?access_token="), refused + "/robot/send?access_token="}) {
        DingdingManager::Configure({sendUrl, kToken});
        Send("down");
    }
    const auto errors = capture.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    // The token is masked at the end of the URL. The status text is fixed and compared whole,
    // while a connection error's wording can vary, so only its prefix is checked below.
    EXPECT_EQ(errors[0], "[HttpManager]:POST " + server.Url("/status/500?access_token=***") + " failed: HTTP 500");
    EXPECT_TRUE(errors[1].starts_with("[HttpManager]:POST " + refused + "/robot/send?access_token=*** failed: "))
        << errors[1];
    ExpectTokenNeverLogged();
}

TEST_F(DingdingManagerTest, WithoutATokenTheMessageIsOnlyLogged) {
    DingdingManager::Configure({server.Url("/robot/send?access_token="), ""});
    EXPECT_TRUE(DingdingManager::CheckUrl());
    DingdingManager::SendDingText("quiet");
    // Without a token no routine is even started, so nothing has to be ticked before the server's
    // record is read.
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
    EXPECT_EQ(capture.Messages(engine::LogLevel::Info).size(), 1u);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(DingdingManagerTest, SettingsComeFromTheEnvironmentAndAreChecked) {
    // The last argument, 1, makes setenv overwrite a value the process already had.
    setenv("RINGMERGE_WEBHOOK_URL", "https://robot.example/robot/send?access_token=", 1);
    setenv("RINGMERGE_WEBHOOK_TOKEN", kToken.c_str(), 1);
    DingdingManager::LoadSettingsFromEnvironment();
    EXPECT_EQ(DingdingManager::Settings().sendUrl, "https://robot.example/robot/send?access_token=");
    EXPECT_EQ(DingdingManager::Settings().token, kToken);
    EXPECT_TRUE(capture.Entries().empty());

    // An absent URL and a malformed token are given together: each gets its own warning, the URL's
    // first.
    unsetenv("RINGMERGE_WEBHOOK_URL");
    setenv("RINGMERGE_WEBHOOK_TOKEN", "not-a-token", 1);
    DingdingManager::LoadSettingsFromEnvironment();
    const auto warnings = capture.Messages(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("RINGMERGE_WEBHOOK_URL is empty"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("RINGMERGE_WEBHOOK_TOKEN is not 64 hexadecimal"), std::string::npos) << warnings[1];
    // A rejected token is not quoted in the warnings either.
    for (const std::string& warning : warnings)
        EXPECT_EQ(warning.find("not-a-token"), std::string::npos);

    // The environment belongs to the whole process, so this also removes the variable for the
    // tests that follow.
    unsetenv("RINGMERGE_WEBHOOK_TOKEN");
    DingdingManager::LoadSettingsFromEnvironment();
    EXPECT_TRUE(DingdingManager::CheckUrl());
}

}  // namespace
}  // namespace ringmerge
