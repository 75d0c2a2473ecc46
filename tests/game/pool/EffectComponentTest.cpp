// Typed-pool effects going back to their pool by themselves: after their authored time, or when their emitter stops.
#include "game/pool/EffectComponent.h"

#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/pool/NodePoolManager.h"

namespace ringmerge::BufferPool {
namespace {

TEST(EffectComponent, GoesBackAfterItsEndTimeOrWhenItsEmitterStops) {
    struct Case {
        float endTime;
        float duration;
        int framesOut;  // frames of 0.1 s the effect stays out; one waiting for its emitter sees the stop a frame late
    };
    for (const Case c : {Case{0.35f, 5.0f, 3}, Case{0.0f, 0.15f, 2}}) {
        engine::Scene scene;
        engine::Node& effect = scene.CreateNode("Spark", &scene.CreateNode("Templates"));
        effect.AddComponent<EffectComponent>().endTime = c.endTime;
        engine::ParticleSystem& emitter = scene.CreateNode("Particles", &effect).AddComponent<engine::ParticleSystem>();
        emitter.duration = c.duration;
        NodePoolManager& manager = NodePoolManager::Instance();
        manager.AddNodePool(PoolType::ShowEffect, &effect, 1);
        scene.Tick(0.1f);

        PoolComponent& pool = *manager.GetPool(PoolType::ShowEffect);
        EffectComponent* shown = manager.GetNode<EffectComponent>(PoolType::ShowEffect, nullptr);
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(shown->effect, nullptr);
        EXPECT_TRUE(shown->effect->IsPlaying());
        for (int frame = 0; frame < c.framesOut; ++frame) {
            EXPECT_EQ(pool.GetList.size(), 1u) << "end time " << c.endTime << ", frame " << frame;
            scene.Tick(0.1f);
        }
        scene.Tick(0.1f);
        EXPECT_TRUE(pool.GetList.empty()) << "end time " << c.endTime;
        EXPECT_FALSE(shown->GetNode().ActiveSelf());
        EXPECT_EQ(shown->currentTime, 0.0f);
    }
}

}  // namespace
}  // namespace ringmerge::BufferPool
