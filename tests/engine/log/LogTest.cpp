// The standard-error sink: a warning or error is printed once, and its repeats are told once with their count.
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(Log, RepeatedMessagesArePrintedOnceAndCountedAtTheFlush) {
    Log::FlushRepeats();
    Log::Sink previous = Log::SetSink({});
    testing::internal::CaptureStderr();
    for (int i = 0; i < 187; ++i)
        Log::Error("the table is missing");
    Log::Warning("another");
    Log::Error("the table is missing");
    const std::string during = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    Log::FlushRepeats();
    const std::string flushed = testing::internal::GetCapturedStderr();
    Log::SetSink(std::move(previous));
    EXPECT_EQ(during, "[error] the table is missing\n[warning] another\n");
    EXPECT_EQ(flushed, "[error] the table is missing (reported 188 times in all)\n");
}

}  // namespace
}  // namespace engine
