/*
 * Checks that tracked events are kept in memory and, once a log path is set, also appended to a
 * file as one JSON object per line. The fixture pins the wall clock, so the time in each expected
 * line can be worked out beforehand. GoogleTest builds a new fixture per test, so no events carry
 * over, while the clock and the file outlive it and are put right in TearDown.
 */
#include "engine/services/AnalyticsService.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/log/LogCapture.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"

namespace engine {
namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    // A file that cannot be opened gives an empty list, so a missing log shows up as a failed
    // comparison.
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

class AnalyticsServiceTest : public ::testing::Test {
protected:
    void SetUp() override { WallClock::Set(DateTime::FromCivil(2024, 5, 6, 7, 8, 9)); }
    void TearDown() override {
        WallClock::UseSystem();
        // Removing a path that does not exist is no error, so tests that write no file need
        // nothing special.
        std::filesystem::remove(path);
    }

    // The process id keeps test processes running side by side out of each other's file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("ringmerge-analytics-" + std::to_string(getpid()) + ".jsonl");
    AnalyticsService service;
};

TEST_F(AnalyticsServiceTest, AppendsOneJsonLinePerEventAndKeepsItInMemory) {
    service.SetLogPath(path);
    service.TrackCustomEvent("level:1:3");
    WallClock::Advance(2.0);
    // The values are given as gold, item, ad, count but expected in key order: ad, count, gold,
    // item. The clock has moved from 07:08:09 to 07:08:11, so the two lines must carry different
    // times.
    service.TrackCustomEvent("buy", {{"gold", 12.5}, {"item", "unit \"8\""}, {"ad", true}, {"count", 3}});
    const std::string time1 = std::to_string(DateTime::FromCivil(2024, 5, 6, 7, 8, 9));
    const std::string time2 = std::to_string(DateTime::FromCivil(2024, 5, 6, 7, 8, 11));
    EXPECT_EQ(
        ReadLines(path),
        (std::vector<std::string>{
            R"({"name":"level:1:3","values":{},"time":)" + time1 + "}",
            R"({"name":"buy","values":{"ad":true,"count":3,"gold":12.5,"item":"unit \"8\""},"time":)" + time2 + "}",
        }));
    ASSERT_EQ(service.Events().size(), 2u);
    EXPECT_EQ(service.Events()[1].name, "buy");
    EXPECT_EQ(service.Events()[1].values.at("count"), AnalyticsValue(3));
    EXPECT_EQ(service.Events()[1].time, DateTime::FromCivil(2024, 5, 6, 7, 8, 11));
}

TEST_F(AnalyticsServiceTest, WithoutAPathEventsStayInMemory) {
    service.TrackCustomEvent("GameSuccess:2:10");
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(service.Events().size(), 1u);
    EXPECT_EQ(service.Events()[0].line, R"({"name":"GameSuccess:2:10","values":{},"time":)" +
                                            std::to_string(DateTime::FromCivil(2024, 5, 6, 7, 8, 9)) + "}");
}

TEST_F(AnalyticsServiceTest, AnUnwritableFileIsReportedOnceWithItsPath) {
    LogCapture capture;
    const std::filesystem::path missing = path / "no-such-folder" / "events.jsonl";
    service.SetLogPath(missing);
    service.TrackCustomEvent("a");
    service.TrackCustomEvent("b");
    EXPECT_EQ(service.Events().size(), 2u);
    // Two events failed to reach the file, yet one message is expected, and both events are still
    // in memory.
    ASSERT_EQ(capture.Messages(LogLevel::Error).size(), 1u);
    EXPECT_NE(capture.Messages(LogLevel::Error)[0].find(missing.string()), std::string::npos);
}

}  // namespace
}  // namespace engine
