// Shots of the convoy's units and the bullets they launch: the fire timer, the "Send" event of the shot animation,
// child muzzles sharing the attack, and a bullet's flight limits and hits.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/StateMachineBehaviour.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/BoardQueries.h"
#include "game/world/BulletComponent.h"
#include "tests/game/world/WorldFixture.h"

namespace ringmerge::test {
namespace {

// Counts the plays of the shot clip.
class ShotCounter : public engine::StateMachineBehaviour {
public:
    // The counter is borrowed, so the caller's int must stay alive as long as the animator can
    // still enter the state.
    explicit ShotCounter(int& count) : count(&count) {}
    void OnStateEnter(engine::Animator&) override { ++*count; }

private:
    int* count;
};

class ShotTest : public WorldFixture {
protected:
    // The bullets handed out now.
    static std::vector<BulletComponent*> Bullets() {
        // Reads the lists of the shared bullet pools, so nothing has to be tracked here. The order
        // is that of the pools by key, then of handing out.
        std::vector<BulletComponent*> bullets;
        for (const auto& [key, pool] : ConfigManager::Instance().GetConfig<BulletConfig>()->poolDict)
            for (const auto& node : pool->GetList)
                if (node) bullets.push_back(node->GetComponent<BulletComponent>());
        return bullets;
    }
    // A bullet of level 1 launched from `from` towards `to`.
    static BulletComponent& Launch(engine::Vector3 from, engine::Vector3 to, float attack, float range) {
        BulletComponent& bullet = *ConfigManager::Instance().GetConfig<BulletConfig>()->GetNode(nullptr, 1);
        // The position comes first: StartFire is given a target point, and the direction depends
        // on where the bullet stands.
        bullet.GetNode().SetPosition(from);
        bullet.StartFire(to, attack, range);
        return bullet;
    }
    // Compares addresses only. A dropped bullet goes back to its pool, so its reference stays
    // usable, but once it is handed out again it would count as in flight.
    static bool InFlight(const BulletComponent& bullet) {
        for (const BulletComponent* b : Bullets())
            if (b == &bullet) return true;
        return false;
    }
};

TEST_F(ShotTest, TheTimerTriggersTheShotOnceTheIntervalHasPassedAndDropsTheLeftover) {
    SetBoard({{1, 1}});
    WorldView& world = LoadWorld();
    MoveItemView& item = world.MoveItemAt(0);
    ASSERT_FLOAT_EQ(Game().SendQueryFromPool<Query_AttackInterval>(), 1.0f);
    int shots = 0;
    item.component->animatior->AddBehaviour("Shoot", std::make_unique<ShotCounter>(shots));
    // 3 * 0.3 = 0.9 s, just short of the interval of 1 s.
    RunFrames(3, 0.3f);
    EXPECT_FLOAT_EQ(item.currentFireTime, 0.9f);
    EXPECT_EQ(shots, 0);
    scene.Tick(0.3f);
    EXPECT_FLOAT_EQ(item.currentFireTime, 0.0f);
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(Bullets().size(), 1u) << "the shot clip raised its event in the frame";
    // The fourth frame reached 1.2 s and set the timer to 0. Had the 0.2 s been kept, these three
    // frames would reach 1.1 s and fire.
    RunFrames(3, 0.3f);
    EXPECT_EQ(shots, 1) << "the leftover 0.2 s was dropped";
    scene.Tick(0.3f);
    EXPECT_EQ(shots, 2);
}

TEST_F(ShotTest, EachChildMuzzleFiresABulletWithItsShareOfTheAttackOnlyOnSend) {
    SetBoard({{6, 1}, {1, 1}});
    WorldView& world = LoadWorld();
    // One short frame, far too brief for the fire timer, so the bullets counted below come from
    // the events raised by hand.
    scene.Tick(0.01f);
    MoveItemView& six = world.MoveItemAt(0);
    engine::Node& model = six.component->GetNode();
    // Events of other names are ignored; the bullet depends on "Send" alone.
    six.OnModelAnimationEvent(model, "Step");
    EXPECT_TRUE(Bullets().empty());

    six.OnModelAnimationEvent(model, "Send");
    const std::vector<BulletComponent*> bullets = Bullets();
    const float attack = Game().SendQueryFromPool<Query_ItemAttackValue>(6);
    const engine::Node& muzzle = *six.component->SendBulletPos;
    ASSERT_EQ(muzzle.ChildCount(), 3u);
    ASSERT_EQ(bullets.size(), 3u);
    for (size_t i = 0; i < bullets.size(); ++i) {
        const BulletComponent& bullet = *bullets[i];
        // The attack is split among the three muzzles, so the unit's total stays the same however
        // many it has.
        EXPECT_FLOAT_EQ(bullet.attackValue, attack / 3.0f);
        EXPECT_FLOAT_EQ(bullet.range, world.GetBulletRange());
        // Bullets and muzzles are compared by index, so the children must fire in their own order.
        EXPECT_NEAR((bullet.GetNode().Position() - muzzle.GetChild(i)->Position()).Magnitude(), 0.0f, 1e-5f);
        // Out to the model's left, which is the outside of the track.
        EXPECT_NEAR((bullet.rigid->Velocity() - model.Right() * -15.0f).Magnitude(), 0.0f, 1e-4f);
    }

    MoveItemView& one = world.MoveItemAt(1);
    one.OnModelAnimationEvent(one.component->GetNode(), "Send");
    ASSERT_EQ(Bullets().size(), 4u);
    // The level 1 pool comes before the other, so the newest bullet is at the front. The key is
    // checked to confirm it.
    const BulletComponent& single = *Bullets().front();
    EXPECT_EQ(single.ConfigInfo()->Key, 1);
    EXPECT_FLOAT_EQ(single.attackValue, Game().SendQueryFromPool<Query_ItemAttackValue>(1));
}

TEST_F(ShotTest, ABulletIsDroppedBeyondItsRangeOrAfterTenSeconds) {
    // With an empty board no unit shoots, so the bullets launched here are the only ones.
    SetBoard({});
    LoadWorld();
    BulletComponent& far = Launch({0, 50, 0}, {1, 50, 0}, 1.0f, 60.0f);
    BulletComponent& slow = Launch({0, 80, 0}, {0, 80, 0}, 1.0f, 1000.0f);  // no direction: it stays put
    RunFrames(126, 1.0f / 60.0f);                                           // 2.1 s: 31.5 units out
    EXPECT_TRUE(InFlight(far));
    RunFrames(12, 1.0f / 60.0f);  // past 33.2 units
    EXPECT_FALSE(InFlight(far));
    // Returning to the pool clears the attack, so a reused bullet carries nothing over.
    EXPECT_FLOAT_EQ(far.attackValue, 0.0f);
    EXPECT_TRUE(InFlight(slow));
    // Brings the total to 590 frames, or 9.83 s. The 20 that follow make 10.17 s, and since this
    // bullet never moves, only the time limit can end it.
    RunFrames(590 - 138, 1.0f / 60.0f);
    EXPECT_TRUE(InFlight(slow));
    RunFrames(20, 1.0f / 60.0f);
    EXPECT_FALSE(InFlight(slow));
}

TEST_F(ShotTest, ABulletFliesOnPastANodeWithoutAProducerAndStrikesAProducer) {
    SetBoard({});
    WorldView& world = LoadWorld();
    engine::Node& wall = scene.CreateNode("Wall");
    wall.AddComponent<engine::BoxCollider>().SetSize({1, 4, 4});
    wall.SetPosition({3, 50, 0});
    BulletComponent& stray = Launch({0, 50, 0}, {1, 50, 0}, 1.0f, 1000.0f);
    // Half a second at 15 units per second is 7.5 units, well past the wall, which spans x from
    // 2.5 to 3.5.
    RunFrames(30, 1.0f / 60.0f);
    EXPECT_TRUE(InFlight(stray));

    ProduceView& producer = *Producers(false).back();  // on the first ring, with the track inside
    const engine::Vector3 at = producer.Position + engine::Vector3{0, 0.75f, 0};
    // Scales the target towards the origin until it is 2 units shorter, so the shot starts on the
    // inner side and flies outwards, as the units' shots do.
    const engine::Vector3 inward = at * (1.0f - 2.0f / at.Magnitude());
    BulletComponent& shot = Launch(inward, at, 5.0f, world.GetBulletRange());
    RunFrames(30, 1.0f / 60.0f);
    EXPECT_FALSE(InFlight(shot));
    // 12 - 5 = 7: the bullet's whole attack value arrives as damage, and it strikes once.
    EXPECT_FLOAT_EQ(producer.CurrentHp, 7.0f);
}

}  // namespace
}  // namespace ringmerge::test
