// The flying-reward rules on their own, with the game's answers (income, board room, spawn switch) set by the test:
// the spawn timer, the choice of kind, the value a reward fixes, and the parked offers.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/time/WallClock.h"
#include "game/core/EnumName.h"
#include "game/core/TestArchitecture.h"
#include "game/economy/BuffModule.h"
#include "game/economy/BuffSystem.h"
#include "game/economy/ProduceSecModule.h"
#include "game/features/flygold/FlyGoldCommands.h"
#include "game/features/flygold/FlyGoldData.h"
#include "game/features/flygold/FlyGoldSystem.h"
#include "game/storage/StorageData.h"
#include "support/GameFixture.h"
#include "support/TempPrefs.h"

namespace ringmerge::test {
namespace {

using Buff::BuffType;
using FlyGold::FlyGoldData;
using FlyGold::FlyGoldSystem;
using FlyGold::WaitMainFlyInfo;
using Kinds = std::set<FlyRewardType>;

// The game as the rules see it, with every answer the test's to set.
class FakeGame : public FlyGold::ICompoundFlyInterface, public IProduceSpeedSec, public Buff::IBuffInterface {
public:
    // The answers read the public fields at the moment of the call, so a test can change one in
    // the middle of a run and the next question sees it.
    bool IsFlyStart() override { return flyStart; }
    float GetFlyBuffTime(FlyRewardType type) override { return type == FlyRewardType::AddItem ? 0.0f : 60.0f; }
    bool IsIteMax() override { return full; }
    // The tests below spawn, park and end offers but pay none, so adding a unit and building its
    // model need no working answer.
    bool AddMaxItem() override { return false; }
    engine::Node* GetAddItem(engine::Node*) override { return nullptr; }
    void RecycleAddItem(engine::Node&) override {}
    std::string_view GetItemImageStr() override { return {}; }
    double ProduceSpeedSec(ProduceSecModule&) override { return income; }
    // A ratio of 1 keeps running buffs from changing the income, so a coin's value depends on the
    // income field alone.
    float GetBuffRatio(BuffType) const override { return 1.0f; }

    bool flyStart = true;
    bool full = false;
    // A minute of this is exactly 150, which a double holds without rounding, so rewards can be
    // compared with EXPECT_EQ.
    double income = 2.5;
};

// Every kind that can pay something, so that each rule of the choice has a kind to remove.
const std::vector<FlyRewardType> PayingKinds = {FlyRewardType::Coin,    FlyRewardType::AutoCollect,
                                                FlyRewardType::Boost,   FlyRewardType::Speed,
                                                FlyRewardType::AddItem, FlyRewardType::AddCapacity};

class FlyGoldRulesTest : public ArchitectureFixture {
protected:
    void SetUp() override {
        engine::WallClock::Set(StartTicks);
        // The fixed seed makes the drawn kinds the same on each run, so the counts checked below
        // cannot fail by chance now and then.
        engine::Random::InitState(7);
        Launch();
    }
    void TearDown() override {
        // The base is torn down first, while the test clock still stands; only then does the clock
        // go back to the system's time.
        ArchitectureFixture::TearDown();
        engine::WallClock::UseSystem();
    }
    // Besides the set-up, the drawing test calls this for each of its cases. Dropping the
    // architecture and deleting the stored values keeps buffs and offers of one case out of the
    // next.
    void Launch() {
        TestArchitecture::Reset();
        prefs.Store().DeleteAll();
        // The list has to be in place before Arch() is called below, since the architecture is
        // filled from it. It captures the fixture, so the modules are given this test's own game.
        TestArchitecture::registrations = [this](TestArchitecture& arch) {
            arch.RegisterUtility(std::make_unique<StorageLongData>());
            arch.RegisterModel(std::make_unique<ProduceSecModule>(&game));
            arch.RegisterModel(std::make_unique<Buff::BuffModule>(
                game,
                std::vector<BuffType>{BuffType::Boost, BuffType::Speed, BuffType::AutoCollect, BuffType::Capacity}));
            arch.RegisterModel(std::make_unique<FlyGoldData>());
            arch.RegisterSystem(std::make_unique<Buff::BuffSystem>());
            arch.RegisterSystem(std::make_unique<FlyGoldSystem>(game, PayingKinds));
        };
        // Built here and not at first use, so that the flying system is already being stepped when
        // a test begins by running time.
        Arch();
    }
    // Half-second steps are exact in binary, so the timer can be compared without tolerance: 59.5
    // s is 119 ticks. A length that is no multiple of 0.5 is rounded up, so 0.7 would run 1 s.
    void RunSeconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.5f)
            scene.Tick(0.5f);
    }
    // 1000 s outlasts the longest run in these tests, so a buff switched on here stays on to the
    // end. It has to follow Launch, which deletes what is stored.
    void ActivateBuffs(std::initializer_list<BuffType> types) {
        for (BuffType type : types)
            Arch().SendParameterCommand<Buff::AddBuffTimeCommand>({type, 1000.0f}, true);
    }
    void Park(FlyRewardType type) { Arch().SendParameterCommand<FlyGold::AddWaitMainFlyGoldCommand>(type, true); }
    void Unpark(FlyRewardType type) { Arch().SendParameterCommand<FlyGold::RemoveWaitMainFlyGoldCommand>(type, true); }
    void Finish() { Arch().SendCommandFromPool<FlyGold::FlyGoldFinishCommand>(); }
    FlyRewardType Current() { return Data().CurrentType.Value(); }
    FlyGoldData& Data() { return *Arch().GetModel<FlyGoldData>(); }
    FlyGoldSystem& System() { return *Arch().GetSystem<FlyGoldSystem>(); }

    testsupport::TempPrefs prefs;
    engine::Scene scene;
    FakeGame game;
};

TEST_F(FlyGoldRulesTest, ARewardComesSixtySecondsAfterThePreviousEndedAndTheTimerHoldsWhileOneIsOnOffer) {
    // One tick short of the minute nothing may come; the next tick reaches 60 s, spawns the reward
    // and sets the timer back to zero.
    RunSeconds(59.5f);
    EXPECT_EQ(Current(), FlyRewardType::None);
    RunSeconds(0.5f);
    const FlyRewardType first = Current();
    EXPECT_NE(first, FlyRewardType::None);
    EXPECT_EQ(System().CurrentTime(), 0.0f);

    // The icon wanders for 30 s and leaves untapped; nothing else spawns meanwhile.
    RunSeconds(30.0f);
    EXPECT_EQ(Current(), first);
    EXPECT_EQ(System().CurrentTime(), 0.0f);
    // The timer stood at zero through the whole offer, so the next reward is due a full 60 s after
    // this call and not after the spawn.
    Finish();
    RunSeconds(59.5f);
    EXPECT_EQ(Current(), FlyRewardType::None);
    RunSeconds(0.5f);
    EXPECT_NE(Current(), FlyRewardType::None);

    // With spawning switched off the timer holds what it has.
    Finish();
    RunSeconds(20.0f);
    game.flyStart = false;
    // This is twice the spawn period, so a timer that still ran would have produced a reward. It
    // must neither count on from 20 s nor be cleared.
    RunSeconds(120.0f);
    EXPECT_EQ(Current(), FlyRewardType::None);
    EXPECT_EQ(System().CurrentTime(), 20.0f);
}

TEST_F(FlyGoldRulesTest, OnlyKindsThatWouldPaySomethingNowAreDrawnEachAsOftenAsTheOthers) {
    struct Case {
        const char* name;
        double income;
        std::initializer_list<BuffType> active;
        bool full;
        Kinds drawn;
    };
    // Each case takes away the kinds that would pay nothing: the coin at zero income, a buff kind
    // whose buff is already running, and the unit when the board is full. AddCapacity goes by the
    // Capacity buff.
    const Case cases[] = {
        {"all pay", 2.5, {}, false, Kinds(PayingKinds.begin(), PayingKinds.end())},
        {"zero income",
         0.0,
         {},
         false,
         {FlyRewardType::AutoCollect, FlyRewardType::Boost, FlyRewardType::Speed, FlyRewardType::AddItem,
          FlyRewardType::AddCapacity}},
        {"boost and speed running",
         2.5,
         {BuffType::Boost, BuffType::Speed},
         false,
         {FlyRewardType::Coin, FlyRewardType::AutoCollect, FlyRewardType::AddItem, FlyRewardType::AddCapacity}},
        {"auto-collect and capacity running",
         2.5,
         {BuffType::AutoCollect, BuffType::Capacity},
         false,
         {FlyRewardType::Coin, FlyRewardType::Boost, FlyRewardType::Speed, FlyRewardType::AddItem}},
        {"full board",
         2.5,
         {},
         true,
         {FlyRewardType::Coin, FlyRewardType::AutoCollect, FlyRewardType::Boost, FlyRewardType::Speed,
          FlyRewardType::AddCapacity}},
    };
    constexpr int draws = 600;
    for (const Case& c : cases) {
        game.income = c.income;
        game.full = c.full;
        // The relaunch clears the buffs of the case before, so the buffs of this case are added
        // after it.
        Launch();
        ActivateBuffs(c.active);
        std::map<FlyRewardType, int> counts;
        for (int i = 0; i < draws; ++i) {
            // Drawing directly skips the 60 s wait. A draw that spawned nothing would be counted
            // under None and make the sets differ at the end.
            System().RandomShowFlyReward();
            ++counts[Current()];
            // Without this the next draw would be refused, because an offer is still on, and the
            // first kind would be counted 600 times.
            Finish();
        }
        Kinds drawn;
        for (const auto& [kind, count] : counts) {
            drawn.insert(kind);
            // The bound is half of an equal share: with six kinds 600 / 6 / 2 = 50 where 100 are
            // expected, with four kinds 75 where 150 are. A kind that was not drawn at all has no
            // entry here and is caught by the comparison of the sets.
            EXPECT_GT(count, draws / static_cast<int>(c.drawn.size()) / 2) << c.name << " " << EnumName(kind);
        }
        EXPECT_EQ(drawn, c.drawn) << c.name;
    }
}

TEST_F(FlyGoldRulesTest, WithNothingToPayNothingSpawnsAndTheTimerStartsOver) {
    game.income = 0.0;
    game.full = true;
    // Zero income removes the coin, the full board the unit, and these four buffs the other four
    // kinds, so the draw has nothing left to choose from.
    ActivateBuffs({BuffType::Boost, BuffType::Speed, BuffType::AutoCollect, BuffType::Capacity});
    int changes = 0;
    // Counts notifications, so that an empty draw which only reported None again would be noticed.
    // Registering does not call the handler by itself, as the final count of 1 shows.
    UnRegisterHandle handle = Data().CurrentType.Register([&](FlyRewardType) { ++changes; });
    RunSeconds(60.0f);
    EXPECT_EQ(Current(), FlyRewardType::None);
    // An empty draw uses up the minute: the timer starts again from zero and does not try once
    // more on each following tick.
    EXPECT_EQ(System().CurrentTime(), 0.0f);
    RunSeconds(30.0f);
    EXPECT_EQ(System().CurrentTime(), 30.0f);

    // Once a kind would pay again, it comes at the end of the new minute.
    game.income = 1.0;
    RunSeconds(29.5f);
    EXPECT_EQ(Current(), FlyRewardType::None);
    RunSeconds(0.5f);
    // The buffs still run and the board is still full, so the coin is the one kind that can come
    // and its exact name can be expected.
    EXPECT_EQ(Current(), FlyRewardType::Coin);
    EXPECT_EQ(changes, 1);
    handle.UnRegister();
}

TEST_F(FlyGoldRulesTest, AnOfferIsRefusedWhileAnotherIsOnAndAUnitRewardWhileTheBoardIsFull) {
    engine::LogCapture log;
    game.full = true;
    // This refusal is silent: the log read at the end holds just the one warning from the offer
    // that met another.
    System().SetFlyInfo(FlyRewardType::AddItem);
    EXPECT_EQ(Current(), FlyRewardType::None);

    System().SetFlyInfo(FlyRewardType::Boost);
    System().SetFlyInfo(FlyRewardType::Coin);
    EXPECT_EQ(Current(), FlyRewardType::Boost);
    // A boost has no gold value, so 0 also shows that the refused coin did not leave its 150
    // behind in the shared field.
    EXPECT_EQ(Data().Reward, 0.0);
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              std::vector<std::string>{"[FlyGold.FlyGoldSystem]:now has type:Boost flying"});
}

TEST_F(FlyGoldRulesTest, ACoinFixesAMinuteOfTheIncomeWhenItSpawnsAndTheViewsSeeThatValue) {
    double seenByView = -1.0;
    // The handler runs inside the change of CurrentType, so Reward must be written before the
    // kind. In the other order a view would show the value of the offer before. The -1 it starts
    // from shows that the handler ran at all.
    UnRegisterHandle handle = Data().CurrentType.Register([&](FlyRewardType) { seenByView = Data().Reward; });
    System().SetFlyInfo(FlyRewardType::Coin);
    EXPECT_EQ(Data().Reward, 150.0);
    EXPECT_EQ(seenByView, 150.0);
    // A coin worked out anew at this income would be worth 600.
    game.income = 10.0;
    EXPECT_EQ(Data().Reward, 150.0);

    Finish();
    System().SetFlyInfo(FlyRewardType::Speed);
    // Each spawn overwrites Reward, even for kinds without a gold value, so the 150 of the coin
    // cannot be paid with the speed buff.
    EXPECT_EQ(Data().Reward, 0.0);
    handle.UnRegister();
}

TEST_F(FlyGoldRulesTest, ParkedOffersArriveInOrderOnePerKindAndLeaveMarkedExpired) {
    // The lists share ownership of the entries, so an entry can still be looked at after it has
    // left the dictionary.
    std::vector<std::shared_ptr<WaitMainFlyInfo>> added;
    std::vector<std::shared_ptr<WaitMainFlyInfo>> removed;
    UnRegisterHandle onAdd = Arch().RegisterEvent<FlyGold::AddWaitMainFlyGoldEvent>(
        [&](const FlyGold::AddWaitMainFlyGoldEvent& e) { added.push_back(e.waitMainFlyInfo); });
    UnRegisterHandle onRemove = Arch().RegisterEvent<FlyGold::RemoveWaitMainFlyGoldEvent>(
        [&](const FlyGold::RemoveWaitMainFlyGoldEvent& e) { removed.push_back(e.waitMainFlyInfo); });

    Park(FlyRewardType::Speed);
    engine::WallClock::Advance(5.0);
    Park(FlyRewardType::Coin);
    // Speed is already parked, so this adds no entry, raises no event and does not extend the
    // wait. A replaced entry would end at 20 s instead of 15.
    Park(FlyRewardType::Speed);
    Park(FlyRewardType::Boost);
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(added[0]->Type, FlyRewardType::Speed);
    EXPECT_EQ(added[0]->EndTime, StartTicks + Seconds(15)) << "the second park of Speed kept the first entry";
    EXPECT_EQ(added[1]->Type, FlyRewardType::Coin);
    EXPECT_EQ(added[2]->Type, FlyRewardType::Boost);
    // An entry waits 15 s from its own parking: parked 5 s after the start, it ends at 20 s.
    EXPECT_EQ(added[2]->EndTime, StartTicks + Seconds(20));
    EXPECT_EQ(Data().WaitMainFlyInfoDict.at(FlyRewardType::Speed), added[0]);

    Unpark(FlyRewardType::Coin);
    // Dropping a kind that is no longer parked, or was not parked before, does nothing, so the
    // three calls raise one event.
    Unpark(FlyRewardType::Coin);
    Unpark(FlyRewardType::AddItem);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0], added[1]);
    // The entry would have ended at 20 s. Dropped at 5 s, it is set 15 s into the past, to 10 s
    // before the start.
    EXPECT_EQ(added[1]->EndTime, engine::WallClock::Now() - Seconds(15)) << "a view holding the entry sees it expired";
    EXPECT_FALSE(Data().WaitMainFlyInfoDict.contains(FlyRewardType::Coin));
    EXPECT_EQ(Data().WaitMainFlyInfoDict.size(), 2u);

    // A kind dropped may be parked again, as a new entry.
    Park(FlyRewardType::Coin);
    ASSERT_EQ(added.size(), 4u);
    // The list still owns the old coin entry, so its address cannot have been used again and
    // different pointers do mean a new object.
    EXPECT_NE(added[3], added[1]);
    EXPECT_EQ(added[3]->EndTime, engine::WallClock::Now() + Seconds(15));
    onAdd.UnRegister();
    onRemove.UnRegister();
}

}  // namespace
}  // namespace ringmerge::test
