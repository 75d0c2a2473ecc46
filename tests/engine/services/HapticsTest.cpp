// The haptics record stays bounded over a long run and keeps the newest presets.
#include "engine/services/Haptics.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Haptics, TheRecordKeepsOnlyTheNewestPresets) {
    Haptics::ClearRecord();
    for (size_t i = 0; i < Haptics::RecordLimit * 3; ++i)
        Haptics::Play(HapticPreset::SoftImpact);
    Haptics::Play(HapticPreset::Success);
    ASSERT_EQ(Haptics::Played().size(), Haptics::RecordLimit);
    EXPECT_EQ(Haptics::Played().back(), HapticPreset::Success);
    EXPECT_EQ(Haptics::Played().front(), HapticPreset::SoftImpact);
    Haptics::ClearRecord();
}

}  // namespace
}  // namespace engine
