/*
 * Stores values through one storage class per kind, then reads them back through the same class or
 * raw through LocalSave, which reveals the stored form. Doubles, longs and enums are kept as text
 * and bools as the integers 0 and 1. Reopening the preferences stands for a restart of the game,
 * after which values must come from the file. Text that cannot be read gives way to the caller's
 * default, which is then stored in its place.
 */
#include "game/storage/StorageData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "game/storage/LocalSave.h"
#include "game/storage/StorageEnumData.h"
#include "support/TempPrefs.h"

namespace ringmerge::storage_data_test {
// Stored by member name, so Playing is written as "Playing" and renaming a member would make its
// saved text unreadable.
enum class TaskProgressType { Init = 0, Playing = 1, WaitReward = 2 };

namespace {

using engine::LogLevel;

class StorageDataTest : public ::testing::Test {
protected:
    // Declared first, so the preferences are open before the storage objects are built and close
    // after them.
    testsupport::TempPrefs prefs;
    StorageIntData ints;
    StorageBoolData bools;
    StorageDoubleData doubles;
    StorageFloatData floats;
    StorageLongData longs;
    StorageStringData strings;
    StorageEnumData enums;
};

TEST_F(StorageDataTest, EveryKindSurvivesARestartInItsStoredForm) {
    ints.SetLocalValue("P195_WorldData", 3);
    bools.SetLocalValue("isSound", false);
    // In binary this sum is slightly more than 0.3. Its stored text is "0.3", so the value read
    // back below equals 0.3 and not the sum.
    doubles.SetLocalValue("Player_Gold_World_0", 0.1 + 0.2);
    doubles.SetLocalValue("big", 1e15);
    doubles.SetLocalValue("small", 0.00001);
    floats.SetLocalValue("task_rewardCountData", 2.5f);
    longs.SetLocalValue("SaveLastLoginTime", -5);
    strings.SetLocalValue("name", "ring");
    enums.SetLocalValue("task_taskProgressTypeData", TaskProgressType::Playing);
    // From here on an answer can't come from values still held in memory.
    prefs.Reopen();

    EXPECT_EQ(LocalSave::GetString("Player_Gold_World_0"), "0.3");
    // Very large and very small values switch to an exponent with a sign and at least two digits.
    EXPECT_EQ(LocalSave::GetString("big"), "1E+15");
    EXPECT_EQ(LocalSave::GetString("small"), "1E-05");
    EXPECT_EQ(LocalSave::GetString("SaveLastLoginTime"), "-5");
    EXPECT_EQ(LocalSave::GetString("task_taskProgressTypeData"), "Playing");
    // The default 7 is neither 0 nor 1, so reading 0 proves that the key was written.
    EXPECT_EQ(LocalSave::GetInt("isSound", 7), 0);

    EXPECT_EQ(ints.GetLocalValue("P195_WorldData", 1), 3);
    EXPECT_FALSE(bools.GetLocalValue("isSound", true));
    EXPECT_EQ(doubles.GetLocalValue("Player_Gold_World_0", 0), 0.3);
    EXPECT_EQ(doubles.GetLocalValue("big", 0), 1e15);
    EXPECT_EQ(floats.GetLocalValue("task_rewardCountData", 0), 2.5f);
    EXPECT_EQ(longs.GetLocalValue("SaveLastLoginTime", 0), -5);
    EXPECT_EQ(strings.GetLocalValue("name", ""), "ring");
    EXPECT_EQ(enums.GetLocalValue("task_taskProgressTypeData", TaskProgressType::Init), TaskProgressType::Playing);
}

TEST_F(StorageDataTest, AbsentKeysReadTheirDefaults) {
    EXPECT_EQ(ints.GetLocalValue("none", 1), 1);
    EXPECT_TRUE(bools.GetLocalValue("none", true));
    EXPECT_FALSE(bools.GetLocalValue("none", false));
    EXPECT_EQ(doubles.GetLocalValue("none", 0.1 + 0.2), 0.3);  // the default goes through its text too
    // Far beyond 32 bits, so a default narrowed to an int on its way would come back changed.
    EXPECT_EQ(longs.GetLocalValue("none", 638000000000000000), 638000000000000000);
    EXPECT_EQ(enums.GetLocalValue("none", TaskProgressType::WaitReward), TaskProgressType::WaitReward);
    // Reading a default does not create the key.
    EXPECT_FALSE(LocalSave::HasKey("none"));
}

TEST_F(StorageDataTest, BoolsAreTrueOnlyForOne) {
    for (auto [stored, expected] : {std::pair{1, true}, {2, false}, {0, false}, {-1, false}}) {
        LocalSave::SetInt("isVibration", stored);
        // The default is true, so each false comes from the stored number and not from a missing
        // key.
        EXPECT_EQ(bools.GetLocalValue("isVibration", true), expected) << stored;
    }
}

// The owner's default takes the place of text it cannot read, in memory and in the file, and the report says so once.
TEST_F(StorageDataTest, UnreadableTextIsReplacedByTheDefaultAndReportedOnce) {
    engine::LogCapture capture;
    LocalSave::SetString("task_taskType", "Foo");
    LocalSave::SetString("gold", "lots");
    // The C library's number parsing accepts this text as a NaN, so it must be turned down
    // explicitly.
    LocalSave::SetString("nan", "nan(1)");
    // Puts the bad rows into the file before they are read.
    prefs.Store().Commit();
    EXPECT_EQ(enums.GetLocalValue("task_taskType", TaskProgressType::Init), TaskProgressType::Init);
    EXPECT_EQ(LocalSave::GetString("task_taskType"), "Init");
    EXPECT_EQ(doubles.GetLocalValue("gold", 4.0), 4.0);
    EXPECT_EQ(doubles.GetLocalValue("nan", 1.0), 1.0);
    prefs.Store().Commit();
    // One report per key is expected, in whatever order they come.
    EXPECT_THAT(capture.Messages(LogLevel::Error),
                ::testing::UnorderedElementsAreArray(std::vector<std::string>{
                  "Preference \"gold\" holds \"lots\", which is no number; 4 is used instead. The stored row is kept "
                  "in the table prefs_rejected of " + prefs.Path().string() + ".",
                  "Preference \"nan\" holds \"nan(1)\", which is no number; 1 is used instead. The stored row is kept "
                  "in the table prefs_rejected of " + prefs.Path().string() + ".",
                  "Preference \"task_taskType\" holds \"Foo\", which names no member; Init is used instead. The "
                  "stored row is kept in the table prefs_rejected of " + prefs.Path().string() + "."}));
    prefs.Reopen();
    // The new default 9 is ignored and 4 comes back, so the earlier replacement reached the file.
    EXPECT_EQ(doubles.GetLocalValue("gold", 9.0), 4.0);
}

TEST_F(StorageDataTest, ANonMemberEnumValueIsWrittenAsItsNumber) {
    // 9 matches no member and has no name to store, so its digits are written instead.
    enums.SetLocalValue("task", static_cast<TaskProgressType>(9));
    EXPECT_EQ(LocalSave::GetString("task"), "9");
}

}  // namespace
}  // namespace ringmerge::storage_data_test
