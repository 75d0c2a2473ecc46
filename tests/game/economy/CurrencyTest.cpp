// Currencies: the affordability check and its messages, the change commands, their events and what they store.
#include <gtest/gtest.h>

#include <vector>

#include "engine/log/LogCapture.h"
#include "game/economy/GoldModule.h"
#include "game/economy/PlayerSystem.h"
#include "game/economy/PrizeCommands.h"
#include "game/storage/LocalSave.h"
#include "support/GameFixture.h"

namespace ringmerge::test {
namespace {

using PlayerInfo::ChangeDiamondCommand;
using PlayerInfo::ChangeGoldCommand;
using PlayerInfo::ChangePrizeCommand;
using PlayerInfo::ClearPrizeCommand;
using PlayerInfo::GoldModule;
using PlayerInfo::PlayerSystem;

// Records the announced currency changes in order, so a test can compare the whole list and notice
// extra events as well as missing ones.
class CurrencyTest : public GameFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, before the handler is registered on the game.
        GameFixture::SetUp();
        Game().RegisterEvent<PrizeStruct>([this](const PrizeStruct& change) { events.push_back(change); });
    }
    GoldModule& Gold() { return Model<GoldModule>(); }
    std::vector<PrizeStruct> events;
};

TEST_F(CurrencyTest, AffordabilityCountsEqualityAndShowsTheShortageOnlyWhenAsked) {
    struct Case {
        PrizeType type;
        double held;
        double count;
        bool show;
        bool enough;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {PrizeType::Gold, 100.0, 100.0, true, true, {}},
        {PrizeType::Gold, 99.5, 100.0, true, false, {"Not much cash"}},
        {PrizeType::Gold, 99.5, 100.0, false, false, {}},
        {PrizeType::Diamond, 50.0, 50.0, true, true, {}},
        {PrizeType::Diamond, 49.0, 50.0, true, false, {"Not much diamonds"}},
        // The other currency's balance does not count.
        {PrizeType::Diamond, 0.0, 1.0, true, false, {"Not much diamonds"}},
    };
    for (const Case& c : cases) {
        // Shown messages pile up across cases, so the list is emptied before each check.
        messages.clear();
        // The currency under test gets the held amount and the other one 1000, more than any count
        // in the table. A check that looked at the wrong balance would then pass where a refusal
        // is expected.
        Gold().Gold.SetValue(c.type == PrizeType::Gold ? c.held : 1000.0);
        Gold().Diamond.SetValue(c.type == PrizeType::Diamond ? c.held : 1000.0);
        EXPECT_EQ(System<PlayerSystem>().CheckEnoughCount(c.type, c.count, c.show), c.enough)
            << "held " << c.held << " count " << c.count;
        EXPECT_EQ(messages, c.shown) << "held " << c.held << " count " << c.count;
    }
    // The last case tests diamonds, so gold was set to 1000 and must still be there.
    EXPECT_EQ(Gold().Gold.Value(), 1000.0) << "the check changes nothing";
}

TEST_F(CurrencyTest, AKindThatIsNoCurrencyIsLoggedAndNeverAffordable) {
    engine::LogCapture capture;
    // With a billion gold in hand, the refusals below cannot be caused by a shortage.
    Gold().Gold.SetValue(1e9);
    EXPECT_FALSE(System<PlayerSystem>().CheckEnoughCount(PrizeType::Earnings, 1.0, true));
    // A count of zero would be met by any balance, but an unknown kind is refused before amounts
    // matter.
    EXPECT_FALSE(System<PlayerSystem>().CheckEnoughCount(PrizeType::None, 0.0, true));
    EXPECT_EQ(capture.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"没有找到货币类型 prizeType:Earnings", "没有找到货币类型 prizeType:None"}));
    // The show flag was set, yet no shortage message appears: these cases end in the log and not
    // in front of the player.
    EXPECT_TRUE(messages.empty());
}

TEST_F(CurrencyTest, SpendingGoldStoresTheTotalAndAnnouncesTheChangeAfterTheTotalMoved) {
    Gold().Gold.SetValue(100.0);
    double totalSeenByEvent = 0.0;
    // This handler reads the balance at the moment of the event. Seeing 70 and not 100 shows that
    // the total moves first, so listeners can rely on the new value.
    Game().RegisterEvent<PrizeStruct>([&](const PrizeStruct&) { totalSeenByEvent = Gold().Gold.Value(); });
    // The prize type passed here is None, but the announced change carries Gold: the command fixes
    // the currency itself.
    Game().SendParameterCommand<ChangeGoldCommand>({-30.0, PrizeType::None}, true);
    EXPECT_EQ(Gold().Gold.Value(), 70.0);
    EXPECT_EQ(LocalSave::GetString("Player_Gold_World_0"), "70");
    EXPECT_EQ(events, (std::vector<PrizeStruct>{{-30.0, PrizeType::Gold}}));
    EXPECT_EQ(totalSeenByEvent, 70.0);

    // The diamond command ignores the prize it is given, too.
    Game().SendParameterCommand<ChangeDiamondCommand>({5.5, PrizeType::Gold}, true);
    EXPECT_EQ(LocalSave::GetString("Player_Diamond_World_0"), "5.5");
    EXPECT_EQ(events.back(), (PrizeStruct{5.5, PrizeType::Diamond}));
}

TEST_F(CurrencyTest, AZeroChangeIsAnnouncedButWritesNothing) {
    Game().SendParameterCommand<ChangeGoldCommand>({0.0, PrizeType::None}, true);
    EXPECT_EQ(events, (std::vector<PrizeStruct>{{0.0, PrizeType::Gold}}));
    // The balance did not change, so the storing handler never ran and the key was not even
    // created.
    EXPECT_FALSE(LocalSave::HasKey("Player_Gold_World_0"));
}

TEST_F(CurrencyTest, ChangePrizeMovesTheNamedCurrencyAndIgnoresTheRest) {
    // Four changes go in and two come out: Earnings and None neither move a balance nor raise an
    // event.
    for (PrizeStruct change : {PrizeStruct{10.0, PrizeType::Gold}, PrizeStruct{3.0, PrizeType::Diamond},
                               PrizeStruct{7.0, PrizeType::Earnings}, PrizeStruct{9.0, PrizeType::None}})
        Game().SendParameterCommand<ChangePrizeCommand>(change, true);
    EXPECT_EQ(Gold().Gold.Value(), 10.0);
    EXPECT_EQ(Gold().Diamond.Value(), 3.0);
    EXPECT_EQ(events, (std::vector<PrizeStruct>{{10.0, PrizeType::Gold}, {3.0, PrizeType::Diamond}}));
}

TEST_F(CurrencyTest, BalancesSurviveARestartAndClearingZeroesBothSilently) {
    // The quarter is exact in a double, so the comparison after the restart shows that the stored
    // text keeps the fraction and all the digits.
    Game().SendParameterCommand<ChangeGoldCommand>({1234567.25, PrizeType::None}, true);
    Game().SendParameterCommand<ChangeDiamondCommand>({42.0, PrizeType::None}, true);
    Restart();
    EXPECT_EQ(Gold().Gold.Value(), 1234567.25);
    EXPECT_EQ(Gold().Diamond.Value(), 42.0);

    // Changes announced after the restart are collected in a list of their own, apart from those
    // recorded by the fixture.
    std::vector<PrizeStruct> afterRestart;
    Game().RegisterEvent<PrizeStruct>([&](const PrizeStruct& change) { afterRestart.push_back(change); });
    Game().SendCommand<ClearPrizeCommand>();
    EXPECT_TRUE(afterRestart.empty());
    // Reloading shows that the zeros were stored and not just set in memory.
    Restart();
    EXPECT_EQ(Gold().Gold.Value(), 0.0);
    EXPECT_EQ(Gold().Diamond.Value(), 0.0);
}

TEST_F(CurrencyTest, ChangingTheKeyLoadsTheOtherPrefixAndLaterChangesGoThere) {
    LocalSave::SetString("Second_Gold_World_0", "500");
    // Written under the first prefix before the switch, so the last check can show that this
    // balance stays as it was.
    Gold().Gold.SetValue(20.0);
    std::vector<double> seen;
    Gold().Gold.Register([&](double value) { seen.push_back(value); });
    Gold().ChangeKey("Second");
    EXPECT_EQ(Gold().Gold.Value(), 500.0);
    // Nothing was stored for diamonds under the new prefix, so the balance falls back to zero.
    EXPECT_EQ(Gold().Diamond.Value(), 0.0);
    // Switching tells existing listeners about the loaded balance, once, unlike the silent first
    // load.
    EXPECT_EQ(seen, (std::vector<double>{500.0}));
    Game().SendParameterCommand<ChangeGoldCommand>({-100.0, PrizeType::None}, true);
    // 500 - 100 = 400 goes to the new prefix while the old one keeps its 20, so the earlier
    // storage binding must be gone.
    EXPECT_EQ(LocalSave::GetString("Second_Gold_World_0"), "400");
    EXPECT_EQ(LocalSave::GetString("Player_Gold_World_0"), "20");
}

}  // namespace
}  // namespace ringmerge::test
