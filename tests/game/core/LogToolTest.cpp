/*
 * Checks the tags LogTool puts in front of a message: the type name of the source, or a class name
 * given instead, and optionally a second tag. It also checks the level of each entry and that
 * plain Log calls record nothing. The scene comes first in each test because the manager instance
 * is a component that lives in it.
 */
#include "game/core/LogTool.h"

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"

namespace ringmerge::log_tool_test {
namespace Offline {
// The nested namespace shows up in the expected tag as a dotted prefix, while the outer ringmerge
// part is left out.
class UIAwayPanel : public ILogInterface {};
}  // namespace Offline

namespace {

using engine::LogLevel;

TEST(LogTool, TagsEachLineWithTheSourceOrTheGivenClass) {
    engine::Scene scene;
    GameManager& manager = GameManager::Instance();
    engine::LogCapture capture;
    Offline::UIAwayPanel window;
    LogTool::ErrLog(&manager, "x");
    LogTool::WarnLog(&window, "y");
    LogTool::WarnLog(&manager, "z", "Other");
    LogTool::ErrLog(&manager, "w", "Other", "node");
    const std::vector<engine::LogEntry> expected = {
        {LogLevel::Error, "[GameManager]:x"},
        {LogLevel::Warning, "[log_tool_test.Offline.UIAwayPanel]:y"},
        {LogLevel::Warning, "[Other]:z"},
        {LogLevel::Error, "[Other],[node]:w"},
    };
    // Stops the test on a wrong count, because the loop below indexes the captured entries.
    ASSERT_EQ(capture.Entries().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(capture.Entries()[i].level, expected[i].level);
        EXPECT_EQ(capture.Entries()[i].message, expected[i].message);
    }
    EXPECT_EQ(LogTool::LogMessage("m", "C", "t"), "[C],[t]:m");
}

TEST(LogTool, InformationIsSilent) {
    engine::Scene scene;
    GameManager& manager = GameManager::Instance();
    engine::LogCapture capture;
    LogTool::Log(&manager, "a");
    LogTool::Log(&manager, "a", "B");
    LogTool::Log(&manager, "a", "B", "c");
    EXPECT_TRUE(capture.Entries().empty());
}

}  // namespace
}  // namespace ringmerge::log_tool_test
