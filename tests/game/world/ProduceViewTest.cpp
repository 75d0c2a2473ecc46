// Producers on the loaded world: materials dropped as the hit points cross thirds, the gold producer's credit and
// floating text, hit points rescaled by an expansion, revival after 45 s in every life, the material cap, and the
// damage states.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/render/Drawn.h"
#include "engine/ui/Text.h"
#include "game/economy/GoldModule.h"
#include "game/pool/NodePoolManager.h"
#include "game/ui/TextComponent.h"
#include "game/world/MaterialView.h"
#include "tests/game/world/WorldFixture.h"

namespace ringmerge::test {
namespace {

// Drives producers on a loaded world through hits and frames, then reads back hit points,
// materials, gold and models. Each test sets the board before LoadWorld and then takes a producer
// from it, Producer(true) for the gold one and Producer(false) for one that drops materials.
// BeAttack is the way in for all but the damage states; what it changes shows in the producer's
// own fields, in the world's material list and in the pools.
class ProduceViewTest : public WorldFixture {};

TEST_F(ProduceViewTest, OneMaterialFallsForEveryThirdOfTheHitPointsAndDamagePastZeroStillCounts) {
    SetBoard({{1, 1}});
    WorldView& world = LoadWorld();
    ProduceView& producer = Producer(false);
    ASSERT_FLOAT_EQ(producer.allHp, 12.0f);
    struct Hit {
        float attack;
        size_t dropped;
        float hp;
    };
    // With 12 hit points a third is 4, and the count left is the hit points over 4 with the
    // fraction cut off: 7 leaves 1 of 3, so 2 fall; 2 leaves 0, so 1 falls; -3 still gives 0, so
    // none falls. Rounding down instead would turn -3 into -1 and drop a fourth.
    for (const Hit& hit : {Hit{5, 2, 7}, Hit{5, 1, 2}, Hit{5, 0, -3}}) {
        const size_t before = world.MaterialCount();
        producer.BeAttack(hit.attack, producer.Position);
        EXPECT_EQ(world.MaterialCount() - before, hit.dropped) << "hit to " << hit.hp;
        EXPECT_FLOAT_EQ(producer.CurrentHp, hit.hp);
    }
    EXPECT_EQ(producer.produceState, ProduceState::Reviving);
    EXPECT_EQ(producer.component, nullptr);
    EXPECT_EQ(world.MaterialCount(), 3u);
    // The destroyed producer's model has gone back to its pool, so one fewer is handed out than
    // the world has producers.
    EXPECT_EQ(HandedOut<ProductConfig>(), world.ProduceCount() - 1);

    // A second, undamaged producer takes far more than it has in one hit: 12 - 100 = -88 and -88 /
    // 4 = -22, so the count goes from 3 to -22 and 25 materials fall.
    ProduceView& other = *Producers(false)[1];
    const size_t before = world.MaterialCount();
    other.BeAttack(100.0f, other.Position);
    EXPECT_FLOAT_EQ(other.CurrentHp, -88.0f);
    EXPECT_EQ(other.outMaterialCount, -22);
    ASSERT_EQ(world.MaterialCount() - before, 25u);
    // New materials are appended, so those from this index on came from the big hit.
    for (size_t i = before; i < world.MaterialCount(); ++i) {
        EXPECT_DOUBLE_EQ(world.MaterialAt(i).Gold, 4.0);
        EXPECT_EQ(world.MaterialAt(i).MaterialID, other.ID);
    }
}

TEST_F(ProduceViewTest, AHitOfAnySizeDropsAtMostWhatTheWorldHoldsAtOnce) {
    SetBoard({{1, 1}});
    WorldView& world = LoadWorld();
    // Even the smallest of these gives (12 - 1e10) / 4, about -2.5e9, which a 32-bit int cannot
    // hold, and converting such a float to int is undefined in C++. The count has to be bounded
    // before the conversion.
    for (const float attack : {1e10f, 3e38f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(attack);
        ProduceView& producer = *Producers(false)[0];
        // Each hit destroys the producer, so it must be revived for the next round. The materials
        // stay, so the world is already full from the second round on.
        producer.Revive();
        producer.BeAttack(attack, producer.Position);
        EXPECT_EQ(world.MaterialCount(), WorldView::MaxMaterialCount);
        // The cast comes before the minus sign because negating an unsigned 600 would wrap to a
        // huge positive number.
        EXPECT_GE(producer.outMaterialCount, -static_cast<int>(WorldView::MaxMaterialCount));
        EXPECT_EQ(producer.produceState, ProduceState::Reviving);
    }
}

TEST_F(ProduceViewTest, TheGoldProducerPaysTheFlooredHitTimesTheGoldRatioAndNeverDrops) {
    SetBoard({{1, 1}});
    Board().IncomeCountData.SetValue(11);  // gold ratio 2
    WorldView& world = LoadWorld();
    ProduceView& gold = Producer(true);
    BindableProperty<double>& owned = Model<PlayerInfo::GoldModule>().Gold;
    owned.SetValue(100.0);
    // A reference to the pool's own list, so texts shown later appear in it without asking again.
    const auto& shown = BufferPool::NodePoolManager::Instance().GetPool(BufferPool::PoolType::TextAnimation)->GetList;
    gold.BeAttack(7.9f, gold.Position);  // nothing draws: paid, and no text is shown
    // The hit is floored before the ratio applies: 7.9 becomes 7, times 2 is 14. Multiplying first
    // would give 15.8 and pay 15.
    EXPECT_DOUBLE_EQ(owned.Value(), 114.0);
    EXPECT_TRUE(shown.empty());
    const engine::Drawn::Scope drawn;
    gold.BeAttack(7.9f, gold.Position);
    EXPECT_DOUBLE_EQ(owned.Value(), 128.0);
    EXPECT_EQ(world.MaterialCount(), 0u);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->GetComponent<TextComponent>()->lb->GetText(), "+14");
}

TEST_F(ProduceViewTest, AnExpansionKeepsTheShareOfHealthAndRedrawsOnlyAtTheNextHit) {
    SetBoard({{1, 1}});
    LoadWorld();
    ProduceView& producer = Producer(false);
    producer.BeAttack(6.0f, producer.Position);
    ASSERT_FLOAT_EQ(producer.CurrentHp, 6.0f);
    // Half of the 12 is left, so the new maximum of 42 gives 21. The model keeps the 6 it was last
    // told until the next BeAttack hands it 21 - 1 = 20.
    Board().ExpandLevelData.SetValue(1);
    EXPECT_FLOAT_EQ(producer.allHp, 42.0f);
    EXPECT_FLOAT_EQ(producer.CurrentHp, 21.0f);
    EXPECT_FLOAT_EQ(producer.component->currentHp, 6.0f);
    producer.BeAttack(1.0f, producer.Position);
    EXPECT_FLOAT_EQ(producer.component->currentHp, 20.0f);
}

TEST_F(ProduceViewTest, ADestroyedProducerStandsAgainAfter45SecondsAtFullHealthForTheLevelThen) {
    SetBoard({{1, 1}});
    LoadWorld();
    ProduceView& producer = Producer(false);
    // Exactly 12 damage leaves 0, which already counts as destroyed.
    producer.BeAttack(12.0f, producer.Position);
    ASSERT_EQ(producer.produceState, ProduceState::Reviving);
    // The level rises while the producer is down, so the revival has to use the 42 hit points of
    // the new level, not the 12 it had when it fell.
    Board().ExpandLevelData.SetValue(1);
    RunFrames(44, 1.0f);
    EXPECT_EQ(producer.produceState, ProduceState::Reviving);
    EXPECT_EQ(producer.component, nullptr);
    RunFrames(1, 1.0f);
    EXPECT_EQ(producer.produceState, ProduceState::Init);
    ASSERT_NE(producer.component, nullptr);
    // The model was given back on destruction, so the one now attached must be linked to this
    // producer again.
    EXPECT_EQ(producer.component->produceView, &producer);
    EXPECT_FLOAT_EQ(producer.CurrentHp, 42.0f);
    EXPECT_EQ(producer.outMaterialCount, 3);

    // The next life's revival counts from zero again.
    producer.BeAttack(42.0f, producer.Position);
    RunFrames(44, 1.0f);
    EXPECT_EQ(producer.produceState, ProduceState::Reviving);
    RunFrames(1, 1.0f);
    EXPECT_EQ(producer.produceState, ProduceState::Init);
}

TEST_F(ProduceViewTest, AtSixHundredMaterialsHitsStillCountButDropNothing) {
    SetBoard({{1, 1}});
    WorldView& world = LoadWorld();
    while (world.MaterialCount() < WorldView::MaxMaterialCount)
        world.GeneratMaterial(1, {15, 0, 0}, 4.0);
    world.GeneratMaterial(1, {15, 0, 0}, 4.0);
    EXPECT_EQ(world.MaterialCount(), 600u);
    ProduceView& producer = Producer(false);
    producer.BeAttack(5.0f, producer.Position);
    // The count still goes from 3 to 1 as if two had fallen, so the two that found no room are not
    // owed later.
    EXPECT_EQ(producer.outMaterialCount, 1);
    EXPECT_FLOAT_EQ(producer.CurrentHp, 7.0f);
    EXPECT_EQ(world.MaterialCount(), 600u);
}

TEST_F(ProduceViewTest, TheDamageStateShowsTheChildOfTheShareOfHealthLeft) {
    SetBoard({{1, 1}});
    LoadWorld();
    ProductComponent* found = nullptr;
    // Only a model with three state children can show all the cases below; if several match, the
    // last one is used.
    for (ProduceView* p : Producers(false))
        if (p->component->stateParent->ChildCount() == 3) found = p->component.Get();
    ASSERT_NE(found, nullptr);
    ProductComponent& model = *found;
    const engine::Node& states = *model.stateParent;
    struct Case {
        float percent;
        const char* shown;
    };
    // The bounds are strict: above 2/3 shows child 1, above 1/3 child 2, anything lower child 3.
    // So 0.67 is still 1 while exactly 2/3 is 2, and 0.34 is still 2 while exactly 1/3 is 3.
    for (const Case& c : {Case{1.0f, "1"}, Case{0.67f, "1"}, Case{2.0f / 3.0f, "2"}, Case{0.34f, "2"},
                          Case{1.0f / 3.0f, "3"}, Case{0.01f, "3"}}) {
        model.ShowCurrentState(c.percent);
        // Every child is checked, so a state left on from the case before fails too.
        for (size_t i = 0; i < states.ChildCount(); ++i) {
            const engine::Node& child = *states.GetChild(i);
            EXPECT_EQ(child.ActiveSelf(), child.Name() == c.shown) << c.percent << " child " << child.Name();
        }
    }
}

}  // namespace
}  // namespace ringmerge::test
