// Level, unlock and timed-unlock modules: their purchases, their storage across restarts, recycle and reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "game/core/ChildModulePool.h"
#include "game/core/IModel.h"
#include "game/economy/GoldModule.h"
#include "game/storage/LocalSave.h"
#include "game/world/LevelData.h"
#include "game/world/UnlockData.h"
#include "game/world/UnlockWithTimeData.h"
#include "support/GameFixture.h"

namespace ringmerge::test {
namespace {

// Buys levels and unlocks through game commands and checks the effect in three places: the
// module's properties, the wallet and the local save. The model below takes its modules from the
// pool when it is initialised, and the fixture registers that model and records price changes in
// `charges`. A restart has to be followed by the same registration, after which the modules load
// what the former run saved. Commands that are refused show up in the captured warnings or as an
// unchanged wallet.
double ShopLevelCost(int current) {
    return 10.0 * (current + 1);
}

// A feature's model, using the modules as they are meant to be used: taken from the pool at initialisation, reset to
// its keys, recycled when the model goes.
class ShopModel : public AbstractModel {
public:
    // Hands the modules back to the pool, which relies on OnInit having filled the three pointers.
    // A test that recycles a module itself must put a new one in its place first.
    ~ShopModel() override {
        level->RecycleSelf();
        unlock->RecycleSelf();
        timed->RecycleSelf();
    }
    LevelData* level = nullptr;
    UnlockData* unlock = nullptr;
    UnlockWithTimeData* timed = nullptr;

protected:
    void OnInit() override {
        ChildModulePool& pool = ChildModulePool::Instance();
        level = &pool.GetChildPool<LevelData>();
        // Storage key, maximum 3, price by current level, default 1. Going from level 1 to 2 costs
        // 20, from 2 to 3 costs 30.
        level->Reset(
            *this, "Shop_Level", 3, [](int current) { return 10.0 * (current + 1); }, 1);
        unlock = &pool.GetChildPool<UnlockData>();
        unlock->Reset(
            *this, "Shop_Door", [] { return 50.0; }, false);
        timed = &pool.GetChildPool<UnlockWithTimeData>();
        // Costs 30 gold and then waits 60 seconds before the door counts as unlocked.
        timed->Reset(
            *this, "Shop_Vault", [] { return 30.0; }, 60.0f, false);
    }
};

class LevelUnlockTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Launch();
    }
    // Used for the first start and after a restart alike. `charges` is not cleared here, so it
    // would hold the changes of both runs.
    void Launch() {
        Game().RegisterModel(std::make_unique<ShopModel>());
        Game().RegisterEvent<PrizeStruct>([this](const PrizeStruct& change) { charges.push_back(change); });
    }
    // Module pointers taken before this call belong to the former model and must be fetched again
    // through Shop().
    void RestartShop() {
        Restart();
        Launch();
    }
    ShopModel& Shop() { return Model<ShopModel>(); }
    PlayerInfo::GoldModule& Wallet() { return Model<PlayerInfo::GoldModule>(); }
    // `pass` skips the payment, but not the checks on the state: a level at its maximum still
    // refuses.
    void LevelUp(bool pass) { Game().SendParameterCommand<LevelUpDataCommand>({*Shop().level, pass}, true); }
    void Unlock(bool pass) { Game().SendParameterCommand<UnlockCommand>({*Shop().unlock, pass}, true); }
    void UnlockTimed(bool pass) { Game().SendParameterCommand<UnlockTimeDataCommand>({*Shop().timed, pass}, true); }

    engine::LogCapture capture;
    std::vector<PrizeStruct> charges;
};

TEST_F(LevelUnlockTest, LevelUpChargesThePriceOfTheCurrentLevelUntilTheMaximum) {
    LevelData& level = *Shop().level;
    EXPECT_EQ(level.Level.Value(), 1) << "the default level";
    Wallet().Gold.SetValue(25.0);
    LevelUp(false);
    EXPECT_EQ(level.Level.Value(), 2);
    // Level 1 costs 10 * (1 + 1) = 20, which leaves 5 of the 25 gold.
    EXPECT_EQ(Wallet().Gold.Value(), 5.0);
    EXPECT_EQ(LocalSave::GetInt("Shop_Level"), 2);

    LevelUp(false);  // 30 is due
    EXPECT_EQ(level.Level.Value(), 2);
    LevelUp(true);
    EXPECT_EQ(level.Level.Value(), 3);
    // The level is already 3, the maximum, so even a free level-up is refused, with the one
    // warning expected below.
    LevelUp(true);
    EXPECT_EQ(level.Level.Value(), 3);
    EXPECT_TRUE(level.IsMaxLevel());

    EXPECT_EQ(Wallet().Gold.Value(), 5.0);
    // One entry for four commands: the shortfall, the free level-up and the refusal at the maximum
    // report no charge.
    EXPECT_EQ(charges, (std::vector<PrizeStruct>{{-20.0, PrizeType::Gold}}));
    EXPECT_EQ(capture.Messages(engine::LogLevel::Warning),
              (std::vector<std::string>{"[LevelUpDataCommand]:level is max"}));
    EXPECT_TRUE(messages.empty()) << "a shortfall shows no message";
}

TEST_F(LevelUnlockTest, ALevelPricedInDiamondsChargesDiamonds) {
    // This overload names the currency. The level starts from its default of 0, since nothing has
    // been saved under the key yet.
    Shop().level->Reset(
        Shop(), "Shop_Level", 5, PrizeType::Diamond, [](int) { return 4.0; }, 0);
    Wallet().Gold.SetValue(100.0);
    Wallet().Diamond.SetValue(6.0);
    LevelUp(false);
    // The first purchase left 6 - 4 = 2 diamonds, so this one falls short. The 100 gold must not
    // be used in their place.
    LevelUp(false);
    EXPECT_EQ(Shop().level->Level.Value(), 1);
    EXPECT_EQ(Wallet().Diamond.Value(), 2.0);
    EXPECT_EQ(Wallet().Gold.Value(), 100.0);
    EXPECT_EQ(charges, (std::vector<PrizeStruct>{{-4.0, PrizeType::Diamond}}));
}

TEST_F(LevelUnlockTest, ResettingToAnotherKeyLeavesTheFormerKeyAlone) {
    LevelData& level = *Shop().level;
    level.Level.SetValue(2);
    // The module has to let go of the old key before it takes the new value. Otherwise the default
    // 4, or the 7 set later, would overwrite the 2 saved under "Shop_Level".
    level.Reset(
        Shop(), "Other_Level", 9, [](int) { return 1.0; }, 4);
    EXPECT_EQ(level.Level.Value(), 4);
    level.Level.SetValue(7);
    EXPECT_EQ(LocalSave::GetInt("Other_Level"), 7);
    EXPECT_EQ(LocalSave::GetInt("Shop_Level"), 2);
}

TEST_F(LevelUnlockTest, ProgressSurvivesARestart) {
    LevelUp(true);
    Unlock(true);
    RestartShop();
    // 2 comes from the save, as the default would give 1.
    EXPECT_EQ(Shop().level->Level.Value(), 2);
    EXPECT_TRUE(Shop().unlock->IsUnlock.Value());
}

TEST_F(LevelUnlockTest, ARecycledModuleStopsWritingAndIsLoadedAfreshWhenTakenAgain) {
    ShopModel& shop = Shop();
    LevelData* recycled = shop.level;
    recycled->Level.SetValue(2);
    recycled->RecycleSelf();
    // The recycled module still accepts a value, but it no longer writes to its key, so the save
    // stays at 2.
    recycled->Level.SetValue(3);
    EXPECT_EQ(LocalSave::GetInt("Shop_Level"), 2);

    shop.level = &ChildModulePool::Instance().GetChildPool<LevelData>();
    // The pool may return the very module that was just recycled, still holding 3. Reset must load
    // the saved 2 over that value and over the default 1.
    shop.level->Reset(shop, "Shop_Level", 3, ShopLevelCost, 1);
    EXPECT_EQ(shop.level->Level.Value(), 2) << "whichever module the pool hands out";
}

TEST_F(LevelUnlockTest, UnlockPaysGoldOnceAndRefusesASecondTime) {
    Wallet().Gold.SetValue(40.0);
    // 40 gold is less than the price of 50, so nothing is paid and, as the count of warnings below
    // shows, nothing is logged.
    Unlock(false);
    EXPECT_FALSE(Shop().unlock->IsUnlock.Value());
    Wallet().Gold.SetValue(60.0);
    Unlock(false);
    EXPECT_TRUE(Shop().unlock->IsUnlock.Value());
    // The flag is stored as an integer, 1 for unlocked.
    EXPECT_EQ(LocalSave::GetInt("Shop_Door"), 1);
    Unlock(false);
    // Passing the payment does not get round the check for an open lock, so both repeats warn and
    // the gold stays at 60 - 50 = 10.
    Unlock(true);
    EXPECT_EQ(Wallet().Gold.Value(), 10.0);
    EXPECT_EQ(capture.Messages(engine::LogLevel::Warning),
              std::vector<std::string>(2, "[UnlockCommand]:already Unlock"));
}

TEST_F(LevelUnlockTest, ATimedUnlockWaitsAcrossARestartUntilItIsPassedThrough) {
    Wallet().Gold.SetValue(100.0);
    UnlockTimed(false);
    UnlockWithTimeData* timed = Shop().timed;
    EXPECT_EQ(Wallet().Gold.Value(), 70.0);
    EXPECT_EQ(timed->UnlockProgress.Value(), UnlockProgressType::WaitTimeLock);
    // The end is saved as a point in time, not as a remaining duration, so the wait goes on while
    // the game is closed.
    EXPECT_EQ(timed->EndUnlockTime.Value(), StartTicks + Seconds(60));
    EXPECT_FALSE(timed->IsUnlock.Value());
    // A second purchase during the wait is refused with a warning and takes no further gold.
    UnlockTimed(false);
    EXPECT_EQ(Wallet().Gold.Value(), 70.0);

    engine::WallClock::Advance(20.0);
    RestartShop();
    timed = Shop().timed;
    // The progress is saved by the name of its enum value, under the module's key with a suffix.
    // Renaming the value would break existing saves.
    EXPECT_EQ(LocalSave::GetString("Shop_Vault_UnlockProgress"), "WaitTimeLock");
    EXPECT_EQ(timed->UnlockProgress.Value(), UnlockProgressType::WaitTimeLock);
    // 60 - 20 = 40 seconds are left, counted from the saved end and not from the restart.
    EXPECT_EQ(timed->LeftUnlockTime(), 40.0f);
    engine::WallClock::Advance(50.0);
    // 40 - 50 = -10: the remaining time is not clamped at zero, so callers see how long ago the
    // wait ended.
    EXPECT_EQ(timed->LeftUnlockTime(), -10.0f);
    EXPECT_EQ(timed->UnlockProgress.Value(), UnlockProgressType::WaitTimeLock) << "an ended wait completes nothing";

    // The wait ends with this command. The payment was made when it began, so the gold stays at
    // 70.
    UnlockTimed(true);
    EXPECT_TRUE(timed->IsUnlock.Value());
    EXPECT_EQ(timed->UnlockProgress.Value(), UnlockProgressType::Unlock);
    UnlockTimed(true);
    EXPECT_EQ(Wallet().Gold.Value(), 70.0);
    EXPECT_EQ(capture.Messages(engine::LogLevel::Warning),
              (std::vector<std::string>{"[UnlockTimeDataCommand]:already wait time",
                                        "[UnlockTimeDataCommand]:this is ready unlock"}));
}

TEST_F(LevelUnlockTest, ATimedUnlockWithoutAWaitOrPassedThroughUnlocksAtOnce) {
    struct Case {
        const char* name;
        float wait;
        bool pass;
        double goldLeft;
    };
    for (Case c : {Case{"paid, no wait", 0.0f, false, 70.0}, Case{"passed through from Lock", 60.0f, true, 100.0}}) {
        UnlockWithTimeData& timed = *Shop().timed;
        // A key of its own for each case, or the second would load the first one's saved unlock.
        timed.Reset(
            Shop(), std::string("Case_") + c.name, [] { return 30.0; }, c.wait, false);
        Wallet().Gold.SetValue(100.0);
        UnlockTimed(c.pass);
        EXPECT_TRUE(timed.IsUnlock.Value()) << c.name;
        EXPECT_EQ(timed.UnlockProgress.Value(), UnlockProgressType::Unlock) << c.name;
        // No wait was begun in either case, so the end time keeps its zero.
        EXPECT_EQ(timed.EndUnlockTime.Value(), 0) << c.name;
        EXPECT_EQ(Wallet().Gold.Value(), c.goldLeft) << c.name;
    }
}

}  // namespace
}  // namespace ringmerge::test
