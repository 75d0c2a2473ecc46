// The composition root's registrations of the economy and the prize wheel, and the game's answers to the income and
// buff-ratio questions.
#include "game/core/App.h"

#include <gtest/gtest.h>

#include "game/services/AdvertisingSystem.h"
#include "game/world/CompoundModule.h"
#include "game/world/CompoundSystem.h"

#include <string>
#include <vector>

#include "game/core/EnumName.h"
#include "game/economy/BuffModule.h"
#include "game/economy/BuffSystem.h"
#include "game/economy/GoldModule.h"
#include "game/economy/OffLineTimeModule.h"
#include "game/economy/OfflineTimeSystem.h"
#include "game/economy/PlayerSystem.h"
#include "game/economy/ProduceSecModule.h"
#include "game/features/spin/SpinGuideModule.h"
#include "game/features/spin/SpinModule.h"
#include "game/features/spin/SpinSystem.h"
#include "game/features/task/TaskSystem.h"
#include "game/storage/SystemData.h"
#include "game/wiring/GameAnswers.h"
#include "support/GameFixture.h"

namespace ringmerge::test {
namespace {

using AppTest = GameFixture;

TEST_F(AppTest, RegistersTheEconomyWithTheGameAnswersAsIncomeAndRatioSource) {
    App& app = Game();
    EXPECT_NE(app.GetModel<SystemData>(), nullptr);
    EXPECT_NE(app.GetModel<PlayerInfo::GoldModule>(), nullptr);
    EXPECT_NE(app.GetModel<Offline::OffLineTimeModule>(), nullptr);
    EXPECT_NE(app.GetSystem<PlayerInfo::PlayerSystem>(), nullptr);
    EXPECT_NE(app.GetSystem<Buff::BuffSystem>(), nullptr);
    EXPECT_NE(app.GetSystem<Offline::OfflineTimeSystem>(), nullptr);
    EXPECT_NE(app.GetModel<AdvertisingData>(), nullptr);
    EXPECT_NE(app.GetModel<CompoundModule>(), nullptr);
    EXPECT_NE(app.GetSystem<CompoundSystem>(), nullptr);
    EXPECT_NE(app.GetModel<SpinModule>(), nullptr);
    // ASSERT here and on the next line, because the check after them dereferences the system.
    ASSERT_NE(app.GetModel<SpinGuideModule>(), nullptr);
    ASSERT_NE(app.GetSystem<SpinSystem>(), nullptr);
    // The guide inside the spin system must work on the registered model itself; a second instance
    // would keep its own state apart from what the rest of the game reads.
    EXPECT_EQ(&app.GetSystem<SpinSystem>()->guideSystem->guideModule, app.GetModel<SpinGuideModule>());
    // Asking for a system that was not registered gives null, not an error.
    EXPECT_EQ(app.GetSystem<TaskSystem>(), nullptr) << "whoever uses tasks registers their system";
    EXPECT_FALSE(app.GetSystem<AdvertisingSystem>()->needPressAdvertising);
    EXPECT_FALSE(app.GetSystem<AdvertisingSystem>()->needTouchAdvertising);

    ASSERT_NE(app.GetUtility<GameAnswers>(), nullptr);
    GameAnswers& answers = *app.GetUtility<GameAnswers>();
    ProduceSecModule& income = *app.GetModel<ProduceSecModule>();
    // One GameAnswers object serves two interfaces. The cast picks the matching base part, whose
    // address may differ from that of the whole object.
    EXPECT_EQ(income.produceSpeedSec, static_cast<IProduceSpeedSec*>(&answers));
    EXPECT_NEAR(income.ProduceSpeedSec(), 2 * 0.16, 1e-6);  // the fresh board's one level-1 unit

    const Buff::BuffModule& buffs = *app.GetModel<Buff::BuffModule>();
    EXPECT_EQ(buffs.buffInterface, static_cast<const Buff::IBuffInterface*>(&answers));
    // Vectors compare element by element, so the order of the buffs is checked as well as their
    // presence.
    EXPECT_EQ(buffs.buffList,
              (std::vector<Buff::BuffType>{Buff::BuffType::Boost, Buff::BuffType::Speed, Buff::BuffType::AutoCollect}));
    struct Case {
        Buff::BuffType type;
        float ratio;
    };
    // Naming Case on the first element fixes the type of the list, and the bare braces after it
    // follow. Capacity and None are not in buffList but still have to answer with 1. The ratios
    // 0.25 and 1 are exact in binary, so they are compared without a tolerance.
    for (Case c : {Case{Buff::BuffType::Boost, 1.0f},
                   {Buff::BuffType::Speed, 0.25f},
                   {Buff::BuffType::AutoCollect, 1.0f},
                   {Buff::BuffType::Capacity, 1.0f},
                   {Buff::BuffType::None, 1.0f}})
        EXPECT_EQ(answers.GetBuffRatio(c.type), c.ratio) << EnumName(c.type);
}

}  // namespace
}  // namespace ringmerge::test
