// The currency display: its texts follow the currency model while the node is enabled, in the big-number form for
// gold and plain decimals for diamonds, and a text is rewritten only when the amount it shows changes.
#include "game/ui/CurrencyComponent.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/economy/GoldModule.h"
#include "support/GameFixture.h"

namespace ringmerge {
namespace {

class CurrencyComponentTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        display.SetActive(false);
        currency.lb_gold = &scene.CreateNode("lbGold", &display).AddComponent<engine::Text>();
        currency.tmp_gold = &scene.CreateNode("tmpGold", &display).AddComponent<engine::RichText>();
        currency.lb_diamond = &scene.CreateNode("lbDiamond", &display).AddComponent<engine::Text>();
    }

    PlayerInfo::GoldModule& gold() { return Model<PlayerInfo::GoldModule>(); }

    engine::Node& display = scene.CreateNode("currency");
    CurrencyComponent& currency = display.AddComponent<CurrencyComponent>();
};

TEST_F(CurrencyComponentTest, ShowsWholeGoldInShortFormAndDiamondsInDecimals) {
    struct Case {
        double gold, diamond;
        const char* goldText;
        const char* diamondText;
    };
    const Case cases[] = {
        {1234.9, 50.0, "1.23K", "50"},
        {999.99, 12.5, "999", "12.5"},
        {0.4, 0.0, "0", "0"},
        {2500000.0, 0.25, "2.5M", "0.25"},
    };
    display.SetActive(true);
    for (const Case& c : cases) {
        gold().Gold.SetValue(c.gold);
        gold().Diamond.SetValue(c.diamond);
        EXPECT_EQ(currency.lb_gold->GetText(), c.goldText) << c.gold;
        EXPECT_EQ(currency.tmp_gold->GetText(), c.goldText) << c.gold;
        EXPECT_EQ(currency.lb_diamond->GetText(), c.diamondText) << c.diamond;
    }
}

TEST_F(CurrencyComponentTest, ReleasesItsListenersWhileDisabledAndShowsTheAmountsAtOnceWhenEnabled) {
    gold().Gold.SetValue(120.0);
    gold().Diamond.SetValue(3.0);
    display.SetActive(true);
    EXPECT_EQ(currency.lb_gold->GetText(), "120");
    EXPECT_EQ(currency.lb_diamond->GetText(), "3");

    display.SetActive(false);
    gold().Gold.SetValue(5000.0);
    gold().Diamond.SetValue(4.0);
    EXPECT_EQ(currency.lb_gold->GetText(), "120") << "a disabled display does not listen";
    EXPECT_EQ(currency.lb_diamond->GetText(), "3");

    display.SetActive(true);
    EXPECT_EQ(currency.lb_gold->GetText(), "5K");
    EXPECT_EQ(currency.lb_diamond->GetText(), "4");
    gold().Gold.SetValue(7000.0);
    EXPECT_EQ(currency.lb_gold->GetText(), "7K");
}

// The listeners point at the component, so they must end with it even while its node stays active.
TEST_F(CurrencyComponentTest, AComponentDestroyedOnALiveNodeHearsNoMore) {
    display.SetActive(true);
    scene.Destroy(currency);
    scene.Tick(0.1f);
    gold().Gold.SetValue(5000.0);
    gold().Diamond.SetValue(3.0);
    EXPECT_EQ(display.GetComponent<CurrencyComponent>(), nullptr);
}

TEST_F(CurrencyComponentTest, RewritesATextOnlyWhenTheAmountItShowsChanges) {
    gold().Gold.SetValue(1234.2);
    gold().Diamond.SetValue(8.0);
    display.SetActive(true);
    // Marks on the texts show whether the display writes them again.
    currency.lb_gold->SetText("mark");
    currency.lb_diamond->SetText("mark");
    gold().Gold.SetValue(1234.9);
    currency.UpdateView();
    EXPECT_EQ(currency.lb_gold->GetText(), "mark") << "the same whole gold is not formatted again";
    EXPECT_EQ(currency.lb_diamond->GetText(), "mark");

    gold().Gold.SetValue(1235.0);
    EXPECT_EQ(currency.lb_gold->GetText(), "1.24K");
    gold().Diamond.SetValue(9.0);
    EXPECT_EQ(currency.lb_diamond->GetText(), "9");
}

}  // namespace
}  // namespace ringmerge
