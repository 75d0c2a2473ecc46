// The flying rewards as the started game wires them: the game's answers and reward list, the per-frame stepping by the
// game controller, the unit model from the item table's pool, and the payout of taken and parked rewards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/scene/Node.h"
#include "game/wiring/GameTypes.h"
#include "game/world/PoolTables.h"
#include "game/core/EnumName.h"
#include "game/core/GameManager.h"
#include "game/economy/BuffSystem.h"
#include "game/economy/GoldModule.h"
#include "game/economy/ProduceSecModule.h"
#include "game/features/flygold/FlyGoldCommands.h"
#include "game/features/flygold/FlyGoldData.h"
#include "game/features/flygold/FlyGoldSystem.h"
#include "game/world/CompoundModule.h"
#include "game/world/CompoundSystem.h"
#include "game/wiring/GameAnswers.h"
#include "support/GameFixture.h"

namespace ringmerge::test {
namespace {

using FlyGold::FlyGoldData;
using FlyGold::FlyGoldSystem;

class FlyGoldAppTest : public GameFixture {
protected:
    // The kind and the amount go straight into the command, so a reward can be paid without being
    // on offer. The amount defaults to 0 for kinds that pay a buff or a unit instead of gold.
    void Pay(FlyRewardType type, double reward = 0.0) {
        Game().SendParameterCommand<FlyGold::PayFlyRewardCommand>({type, reward}, true);
    }
    double Gold() { return Model<PlayerInfo::GoldModule>().Gold.Value(); }
    double Income() { return Model<ProduceSecModule>().ProduceSpeedSec(); }
    // Level 1 takes up all the free room and the other levels keep their units. With room for 12
    // and 5 on the board, 2 of them at level 1, level 1 is set to 12 - 5 + 2 = 9, which with the
    // other 3 makes 12.
    void FillBoard() {
        CompoundModule& board = Model<CompoundModule>();
        board.Item(1).SetValue(System<CompoundSystem>().GetItemMaxCount() - board.ItemCount() + board.Item(1).Value());
    }
};

TEST_F(FlyGoldAppTest, TheGameOffersBoostCoinSpeedAndAUnitAndStepsTheTimerEveryFrame) {
    GameAnswers& app = *Game().GetUtility<GameAnswers>();
    const FlyGoldSystem& system = System<FlyGoldSystem>();
    // The cast gives the address of the interface part, which in an object with several bases can
    // differ from the object's own. Equality therefore means that the system asks this very object
    // and not another one of the same type.
    EXPECT_EQ(system.FlyInterface, static_cast<FlyGold::IFlyInterface*>(&app));
    EXPECT_EQ(system.CompoundFlyInterface(), static_cast<FlyGold::ICompoundFlyInterface*>(&app));
    EXPECT_EQ(system.typeList, (std::vector<FlyRewardType>{FlyRewardType::Boost, FlyRewardType::Coin,
                                                           FlyRewardType::Speed, FlyRewardType::AddItem}));
    const std::vector<ICanUpdate*>& list = GameManager::Instance().ICanUpdateList;
    EXPECT_NE(std::find(list.begin(), list.end(), &system), list.end());

    EXPECT_EQ(Model<FlyGoldData>().CurrentType.Value(), FlyRewardType::None);
    // 120 frames of 0.5 s make up the 60 s the spawn timer needs. The kind is drawn at random, so
    // the check after it only asks that some kind is on offer.
    RunFrames(120, 0.5f);
    EXPECT_NE(Model<FlyGoldData>().CurrentType.Value(), FlyRewardType::None);
}

TEST_F(FlyGoldAppTest, AppAnswersTheRewardQuestions) {
    GameAnswers& app = *Game().GetUtility<GameAnswers>();
    EXPECT_TRUE(app.IsFlyStart());
    EXPECT_EQ(app.GetItemImageStr(), "FlyMainSpeed");
    struct Case {
        FlyRewardType type;
        float seconds;
    };
    // Kinds that run for a time answer 60 s; a kind that is paid at once, or pays nothing, answers
    // 0.
    for (Case c : {Case{FlyRewardType::None, 0.0f},
                   {FlyRewardType::Coin, 60.0f},
                   {FlyRewardType::AutoCollect, 60.0f},
                   {FlyRewardType::Boost, 60.0f},
                   {FlyRewardType::Speed, 60.0f},
                   {FlyRewardType::AddItem, 0.0f},
                   {FlyRewardType::AddCapacity, 0.0f},
                   {FlyRewardType::Test, 0.0f}})
        EXPECT_EQ(app.GetFlyBuffTime(c.type), c.seconds) << EnumName(c.type);

    CompoundModule& board = Model<CompoundModule>();
    // AddMaxItem puts its unit on the highest level reached, so with 3 set here the new unit must
    // show up in Item(3).
    board.MaxCompoundID.SetValue(3);
    EXPECT_FALSE(app.IsIteMax());
    EXPECT_TRUE(app.AddMaxItem());
    EXPECT_EQ(board.Item(3).Value(), 1);
    FillBoard();
    EXPECT_TRUE(app.IsIteMax());
    // On a full board the call reports failure and adds nothing, so Item(3) keeps the 1 from the
    // first call.
    EXPECT_FALSE(app.AddMaxItem());
    EXPECT_EQ(board.Item(3).Value(), 1);
}

TEST_F(FlyGoldAppTest, TheUnitModelOfTheHighestLevelComesFromTheItemPoolAndGoesBack) {
    RegisterGameTypes();
    ItemConfig& items = *ConfigManager::Instance().GetConfig<ItemConfig>();
    // One model per level is pooled. The last check depends on this: with a second model of level
    // 4 in the pool, the same pointer would not have to come back.
    items.InitPool(1);
    Model<CompoundModule>().MaxCompoundID.SetValue(4);
    engine::Node& parent = scene.CreateNode("flyReward");
    GameAnswers& answers = *Game().GetUtility<GameAnswers>();

    engine::Node* model = answers.GetAddItem(&parent);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Parent(), &parent);
    const ItemComponent* item = model->GetComponent<ItemComponent>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ConfigInfo()->GetPoolKey(), "4");

    answers.RecycleAddItem(*model);
    // A recycled model must leave the reward's node, or it would still hang there while the pool
    // hands it out elsewhere.
    EXPECT_NE(model->Parent(), &parent);
    EXPECT_EQ(answers.GetAddItem(&parent), model) << "the one pooled model of level 4 is handed out again";
}

TEST_F(FlyGoldAppTest, TakenRewardsPayTheirGoldBuffOrUnit) {
    FlyGoldSystem& system = System<FlyGoldSystem>();
    const double income = Income();
    // With an income of zero the gold check below would compare 0 with 0 and pass even if nothing
    // were paid.
    ASSERT_GT(income, 0.0);
    // Spawning the coin writes its value into the data's Reward, and the payment below hands that
    // value on, as the income is not asked for again. At 0.32 gold a second it would be 19.2, with
    // the fraction kept.
    system.SetFlyInfo(FlyRewardType::Coin);
    const double before = Gold();
    Pay(FlyRewardType::Coin, Model<FlyGoldData>().Reward);
    EXPECT_DOUBLE_EQ(Gold() - before, income * 60.0);

    for (auto [kind, buff] : {std::pair{FlyRewardType::Boost, Buff::BuffType::Boost},
                              std::pair{FlyRewardType::Speed, Buff::BuffType::Speed}}) {
        Pay(kind);
        EXPECT_TRUE(System<Buff::BuffSystem>().CheckBuffIsActive(buff)) << EnumName(kind);
        // No frame is run here: moving the wall clock alone ends the buff. After exactly 60 s it
        // already counts as over.
        engine::WallClock::Advance(60.0);
        EXPECT_FALSE(System<Buff::BuffSystem>().CheckBuffIsActive(buff)) << EnumName(kind);
    }

    CompoundModule& board = Model<CompoundModule>();
    board.MaxCompoundID.SetValue(2);
    Pay(FlyRewardType::AddItem);
    EXPECT_EQ(board.Item(2).Value(), 1);
}

TEST_F(FlyGoldAppTest, ADeclinedCoinTakenLaterPaysTheGoldItFixedWhenItSpawned) {
    FlyGoldSystem& system = System<FlyGoldSystem>();
    FlyGoldData& data = Model<FlyGoldData>();
    // Taken before the spawn, by the same sum the coin uses, so it can be compared exactly with
    // the parked value later.
    const double fixed = Income() * 60.0;
    system.SetFlyInfo(FlyRewardType::Coin);
    // The board earns more while the offer is on, before it is declined; then a buff reward comes and goes.
    Model<CompoundModule>().Item(2).SetValue(3);
    // If the three extra units did not raise the income, a reward worked out again at payment
    // would equal the fixed one and the test could not tell them apart.
    ASSERT_GT(Income() * 60.0, fixed);
    // Parking has to come before the finish command, because the kind is read from CurrentType and
    // the coin's value is still in Reward at this point.
    Game().SendParameterCommand<FlyGold::AddWaitMainFlyGoldCommand>(data.CurrentType.Value(), true);
    Game().SendCommandFromPool<FlyGold::FlyGoldFinishCommand>();
    system.SetFlyInfo(FlyRewardType::Boost);
    Game().SendCommandFromPool<FlyGold::FlyGoldFinishCommand>();
    // The shared Reward is back to zero after the boost, so the gold paid below can come only from
    // the parked entry's own copy.
    EXPECT_EQ(data.Reward, 0.0);

    const FlyGold::WaitMainFlyInfo& parked = *data.WaitMainFlyInfoDict.at(FlyRewardType::Coin);
    EXPECT_EQ(parked.Reward, fixed);
    const double before = Gold();
    Pay(FlyRewardType::Coin, parked.Reward);
    EXPECT_DOUBLE_EQ(Gold() - before, fixed);
}

TEST(FlyGoldWithoutScene, TheGameStartsAndWarnsThatTheRewardsAreNotStepped) {
    testsupport::TempPrefs prefs;
    engine::LogCapture capture;
    // A game left over from an earlier test is dropped first, so that Instance() starts a new one
    // while the capture is already listening and no scene runs.
    App::Reset();
    EXPECT_NE(App::Instance().GetSystem<FlyGoldSystem>(), nullptr);
    // The game started without a scene must not be left for the tests that follow, since its
    // rewards would not be stepped there.
    App::Reset();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                                 "[FlyGold.FlyGoldSystem]:no scene is running, so the flying rewards are not stepped"));
}

}  // namespace
}  // namespace ringmerge::test
