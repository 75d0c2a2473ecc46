// The keys every owner stores its values under, as one table: a renamed or misspelt key would leave old saves
// unread, and a restart test alone cannot see it, since the same wrong key is written and read back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "game/core/EnumName.h"
#include "game/economy/BuffModule.h"
#include "game/types/BuffType.h"
#include "game/economy/GoldModule.h"
#include "game/economy/OffLineTimeModule.h"
#include "game/features/spin/SpinGuideModule.h"
#include "game/features/spin/SpinModule.h"
#include "game/storage/LocalSave.h"
#include "game/storage/SystemData.h"
#include "game/world/CompoundModule.h"
#include "support/GameFixture.h"

namespace ringmerge::test {
namespace {

using StoredKeysTest = GameFixture;

// Empties the store, writes one value through its owner and looks for the expected key, row by
// row. Only the key's presence is checked, not the stored value.
TEST_F(StoredKeysTest, EveryOwnerStoresEachValueUnderItsOwnKey) {
    // Pairs a key with the action that makes its owner write it.
    struct Row {
        std::string key;
        std::function<void()> write;
    };
    CompoundModule& board = Model<CompoundModule>();
    // The keys are spelled out as literals. Taken from the owners, they would change along with a
    // mistake there and the test would still pass. The actions are only collected here and run in
    // the last loop.
    std::vector<Row> rows = {
        {"P195_WorldData", [&] { board.WorldData.SetValue(2); }},
        {"P195_GeneratorCountData", [&] { board.GeneratorCountData.SetValue(7); }},
        {"P195_CompoundCountData", [&] { board.CompoundCountData.SetValue(7); }},
        {"P195_IncomeCountData", [&] { board.IncomeCountData.SetValue(7); }},
        {"P195_ExpandLevelData", [&] { board.ExpandLevelData.SetValue(3); }},
        {"P195_MaxCompoundID", [&] { board.MaxCompoundID.SetValue(4); }},
        {"P195_CurrentCapacityData", [&] { board.CurrentCapacityData.SetValue(2); }},
        {"P195_CurrentBuildCountData", [&] { board.CurrentBuildCountData.SetValue(9); }},
        {"P195_IsBuilded", [&] { board.IsBuilded.SetValue(true); }},
        {"Player_Gold_World_0", [] { Model<PlayerInfo::GoldModule>().Gold.SetValue(12.5); }},
        {"Player_Diamond_World_0", [] { Model<PlayerInfo::GoldModule>().Diamond.SetValue(3.0); }},
        {"SaveLastLoginTime", [] { Model<Offline::OffLineTimeModule>().LastLoginTime.SetValue(42); }},
        {"isVibration", [] { Model<SystemData>().isVibration.SetValue(false); }},
        {"isSound", [] { Model<SystemData>().isSound.SetValue(false); }},
        {"adPlayCountData", [] { Model<SpinModule>().AdPlayCountData.SetValue(1); }},
        {"spinLastResetTickData", [] { Model<SpinModule>().SpinLastResetTickData.SetValue(42); }},
        {"SpinGuide_GuideType", [] { Model<SpinGuideModule>().GuideType.SetValue(SpinGuideType::End); }},
        {"SpinGuide_Complete", [] { Model<SpinGuideModule>().IsComplete.SetValue(true); }},
    };
    // The actions run after this loop has ended, so level is captured by value; a reference to it
    // would dangle. Level 3, for example, expects "P195_Item3_Count".
    for (int level = 1; level <= 8; ++level)
        rows.push_back(
            {"P195_Item" + std::to_string(level) + "_Count", [&board, level] { board.Item(level).SetValue(5); }});
    // The same word forms the key and names the enum member, so "Speed" expects "buff_Speed".
    for (const char* buff : {"Boost", "Speed", "AutoCollect"})
        rows.push_back({std::string("buff_") + buff, [buff] {
                            auto type = EnumParse<Buff::BuffType>(buff);
                            // Guards the dereference below. The ASSERT leaves only this lambda, so
                            // the key check after it still runs and fails as well.
                            ASSERT_TRUE(type) << buff;
                            Model<Buff::BuffModule>().GetBuffInfoByType(*type)->endTimeInfo.SetValue(42);
                        }});

    // Written at start-up, so that the next start is no first login.
    EXPECT_TRUE(LocalSave::HasKey("isFirstLogin"));
    // The first-login check has to come before this loop, because the first DeleteAll removes that
    // key too.
    for (const Row& row : rows) {
        // Without this, a key left by start-up or by an earlier row could hide an owner that
        // writes under another name.
        engine::Prefs::Store().DeleteAll();
        row.write();
        EXPECT_TRUE(LocalSave::HasKey(row.key)) << row.key << " was not written";
    }
}

}  // namespace
}  // namespace ringmerge::test
