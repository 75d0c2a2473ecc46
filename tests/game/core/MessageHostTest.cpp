// The message seam: its log default and a window taking it over.
#include "game/core/MessageHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/LogCapture.h"

namespace ringmerge {
namespace {

TEST(MessageHost, LogsAtInformationLevelUntilAWindowTakesOverAndAgainOnceItLetsGo) {
    engine::LogCapture capture;
    MessageHost::ShowMessage("Not much cash");
    std::vector<std::string> shown;
    // Keeps the former shower for the end of the test; the lambda refers to the local vector and
    // must not stay installed after it is gone.
    MessageHost::Shower previous = MessageHost::SetShower([&](std::string_view text) { shown.emplace_back(text); });
    MessageHost::ShowMessage("Not much diamonds");
    // An empty shower brings back the log default, so "again" goes to the log and not to the
    // vector.
    MessageHost::SetShower({});
    MessageHost::ShowMessage("again");
    MessageHost::SetShower(std::move(previous));

    EXPECT_EQ(shown, (std::vector<std::string>{"Not much diamonds"}));
    EXPECT_EQ(capture.Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"[MessageHost]:Not much cash", "[MessageHost]:again"}));
}

}  // namespace
}  // namespace ringmerge
