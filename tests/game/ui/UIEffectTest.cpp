// The fly-effect window from its shipped template: the pools built at creation, two overlapping bursts growing a
// pool to twenty and all pieces coming back, the two-leg flight of one piece, and the missing-template warning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/scene/Node.h"
#include "game/wiring/GameTypes.h"
#include "game/ui/CoinComponent.h"
#include "game/ui/UI.h"
#include "game/ui/UIEffect.h"
#include "support/GameFixture.h"

namespace ringmerge::test {

// Follows bursts of flying pieces from the window down to a single piece. The window starts a
// burst, StartFly takes ten pieces from the pool of its kind, and each piece goes back when its
// flight ends. The tests read the pool's two lists: PoolList holds the waiting pieces and GetList
// those in flight. SetUp registers the game types, then initialises the windows, and only then
// shows the effect window.
class UIEffectTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        RegisterGameTypes();
        UI::Instance().InitAllUI();
        RunFrames(1, Frame);
        effect = UI::Instance().ShowForm<UIEffect>();
        ASSERT_NE(effect, nullptr);
    }

    // Sixty of these frames make 1.2 s, long enough for every piece of a burst to land.
    static constexpr float Frame = 0.02f;
    UIEffect* effect = nullptr;
};

TEST_F(UIEffectTest, CreationBuildsAPoolOfTenReadyPiecesForEachTemplate) {
    for (FlyEffect* fly : {effect->goldEffect.get(), effect->diamondEffect.get()}) {
        ASSERT_NE(fly, nullptr);
        EXPECT_EQ(fly->flyPool->PoolList.size(), 10u);
        EXPECT_TRUE(fly->flyPool->GetList.empty());
        // Waiting pieces belong under the window's own node.
        EXPECT_EQ(fly->flyPool->defaultParent.Get(), &effect->GetNode());
    }
    // The templates themselves stay hidden; only their copies fly.
    EXPECT_FALSE(effect->Coin->ActiveSelf());
    EXPECT_FALSE(effect->Diamond->ActiveSelf());
}

TEST_F(UIEffectTest, TwoBurstsInFlightGrowThePoolToTwentyAndEveryPieceReturns) {
    FlyEffect& gold = *effect->goldEffect;
    BufferPool::BasePoolComponent& pool = *gold.flyPool;
    gold.StartFly({0.0f, -300.0f, 0.0f}, {-300.0f, 600.0f, 0.0f});
    EXPECT_EQ(pool.GetList.size(), 10u);
    EXPECT_TRUE(pool.PoolList.empty());
    // Ten frames are 0.2 s, so the first ten pieces are still in the air and the pool is empty.
    // The second burst can therefore only be served by ten new copies.
    RunFrames(10, Frame);
    gold.StartFly({100.0f, -300.0f, 0.0f}, {-300.0f, 600.0f, 0.0f});
    EXPECT_EQ(pool.GetList.size(), 20u);
    EXPECT_TRUE(pool.PoolList.empty());
    for (const auto& piece : pool.GetList)
        EXPECT_EQ(piece->Parent(), &effect->GetNode());

    RunFrames(60, Frame);
    EXPECT_TRUE(pool.GetList.empty());
    EXPECT_EQ(pool.PoolList.size(), 20u);

    // Grown to the most pieces in flight, the next burst copies nothing.
    gold.StartFly({0.0f, 0.0f, 0.0f}, {0.0f, 500.0f, 0.0f});
    // Ten pieces are out and ten are waiting, so the sum of both lists gives the pool's real size.
    // A total above 20 would mean that new copies were made.
    EXPECT_EQ(pool.GetList.size() + pool.PoolList.size(), 20u);
    // The diamond pool is untouched.
    EXPECT_EQ(effect->diamondEffect->flyPool->PoolList.size(), 10u);
}

TEST_F(UIEffectTest, APieceBurstsUpwardsThenFliesToItsTargetAndHandsOverItsNode) {
    // Taking the piece straight from the pool bypasses StartFly, so the test can choose the flight
    // time and the callback itself.
    engine::Node& node = *effect->goldEffect->flyPool->GetNode(nullptr);
    CoinComponent& coin = *node.GetComponent<CoinComponent>();
    // The time is split 70 to 30 between the burst and the flight to the target: 0.7 s gives 0.49
    // s and 0.21 s.
    coin.SetFlyParam(0.7f);
    EXPECT_FLOAT_EQ(coin.t1, 0.49f);
    EXPECT_FLOAT_EQ(coin.t2, 0.21f);

    const engine::Vector3 start{10.0f, 20.0f, 0.0f};
    const engine::Vector3 end{-100.0f, 500.0f, 0.0f};
    node.SetLocalPosition(start);
    // The callback only records the node, so the size of the list also shows that it is called
    // once and not on each later frame.
    std::vector<engine::Node*> handed;
    coin.InitAnimation(end, [&](engine::Node& done) { handed.push_back(&done); });
    // 0.49 s of burst in 0.01 s frames: 48 more after the first step at the start.
    RunFrames(48, 0.01f);
    const engine::Vector3 middle = node.LocalPosition();
    // The burst may end anywhere within a range, so limits are checked instead of a point:
    // sideways in either direction, but at least 50 upwards.
    EXPECT_GE(middle.x - start.x, -200.0f);
    EXPECT_LE(middle.x - start.x, 249.0f);
    EXPECT_GE(middle.y - start.y, 50.0f);
    EXPECT_LE(middle.y - start.y, 249.0f);
    EXPECT_FLOAT_EQ(middle.z, 0.0f);
    EXPECT_TRUE(handed.empty());

    // 48 + 19 frames are 0.67 s, just short of the 0.7 s flight, so nothing is handed over yet.
    // Three more frames complete it.
    RunFrames(19, 0.01f);
    EXPECT_TRUE(handed.empty());
    RunFrames(3, 0.01f);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], &node);
    EXPECT_NEAR(node.LocalPosition().x, end.x, 1e-3f);
    EXPECT_NEAR(node.LocalPosition().y, end.y, 1e-3f);
}

TEST_F(UIEffectTest, WithoutATemplateTheEffectWarnsAndNothingFlies) {
    struct Case {
        bool gold;
        const char* warning;
    };
    const Case cases[] = {{true, "goldEffect is not init"}, {false, "diamondEffect is not init"}};
    // Dropping both effects puts the window in the state it has without templates. The children
    // are counted afterwards, so the final comparison shows that no piece was created.
    effect->goldEffect.reset();
    effect->diamondEffect.reset();
    const size_t children = effect->GetNode().ChildCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        // A new capture for each case keeps the first warning out of the second count.
        engine::LogCapture log;
        if (c.gold)
            effect->ShowGoldEffect({375.0f, 667.0f, 5.0f}, {100.0f, 1200.0f});
        else
            effect->ShowDiamondEffect({375.0f, 667.0f, 5.0f}, {100.0f, 1200.0f});
        const std::vector<std::string> warnings = log.Messages(engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        // Looks for the text inside the message, so a prefix in front of it does not matter.
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos);
    }
    EXPECT_EQ(effect->GetNode().ChildCount(), children);
}

TEST_F(UIEffectTest, AScreenBurstFliesTenPiecesOfItsOwnKind) {
    effect->ShowDiamondEffect({375.0f, 667.0f, 40.0f}, {100.0f, 1200.0f});
    EXPECT_EQ(effect->diamondEffect->flyPool->GetList.size(), 10u);
    // The two kinds do not share pieces: a diamond burst must leave the gold pool with nothing in
    // flight.
    EXPECT_TRUE(effect->goldEffect->flyPool->GetList.empty());
    RunFrames(60, Frame);
    EXPECT_TRUE(effect->diamondEffect->flyPool->GetList.empty());
}

}  // namespace ringmerge::test
