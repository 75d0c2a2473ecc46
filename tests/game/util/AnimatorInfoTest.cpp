// The animator state wrapper: state changes through the parameter, the speeds they bring, the state kept in memory
// without an animator, and the enumeration form.
#include "game/util/AnimatorInfo.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

namespace ringmerge {
namespace {

enum class Pose { Idle = 0, Run = 1, Attack = 4 };

class AnimatorInfoFixture : public ::testing::Test {
protected:
    engine::Scene scene;
    engine::Animator& animator = scene.CreateNode("model").AddComponent<engine::Animator>();
};

TEST_F(AnimatorInfoFixture, TheCurrentStateReturnsTrueAndLeavesTheSpeed) {
    AnimatorInfo info(&animator, "state");
    animator.SetSpeed(0.5f);
    info.SetAnimationSpeed(1, 3.0f);
    EXPECT_TRUE(info.SetAnimationState(0));
    EXPECT_EQ(animator.Speed(), 0.5f);
    EXPECT_FALSE(info.SetAnimationState(1));
    EXPECT_EQ(animator.Speed(), 3.0f);
    animator.SetSpeed(0.25f);
    EXPECT_TRUE(info.SetAnimationState(1));
    EXPECT_EQ(animator.Speed(), 0.25f);
}

TEST_F(AnimatorInfoFixture, SpeedsApplyWhenTheirStateIsEntered) {
    AnimatorInfo info(&animator, "state");
    info.SetAnimationSpeed(2, 1.5f);
    EXPECT_EQ(animator.Speed(), 1.0f);
    EXPECT_FALSE(info.SetAnimationState(2));
    EXPECT_EQ(animator.GetInteger("state"), 2);
    EXPECT_EQ(info.CurrentState(), 2);
    EXPECT_EQ(animator.Speed(), 1.5f);
    // A state with no stored speed plays at 1; a speed for the current state applies at once.
    EXPECT_FALSE(info.SetAnimationState(3));
    EXPECT_EQ(animator.Speed(), 1.0f);
    info.SetAnimationSpeed(3, 0.75f);
    EXPECT_EQ(animator.Speed(), 0.75f);
    EXPECT_FALSE(info.SetAnimationState(2));
    EXPECT_EQ(animator.Speed(), 1.5f);
}

TEST_F(AnimatorInfoFixture, WithoutAnAnimatorTheStateIsKeptInMemory) {
    AnimatorInfo info(nullptr, "state");
    EXPECT_EQ(info.CurrentState(), 0);
    info.SetAnimationSpeed(3, 2.0f);
    EXPECT_FALSE(info.SetAnimationState(3));
    EXPECT_EQ(info.state, 3);
    EXPECT_EQ(info.CurrentState(), 3);
    EXPECT_TRUE(info.SetAnimationState(3));

    // An animator that goes away leaves the wrapper on its memory, not on a dangling animator.
    AnimatorInfo bound(&animator, "state");
    bound.SetAnimationState(1);
    scene.Destroy(animator.GetNode());
    scene.Tick(0.1f);
    EXPECT_EQ(bound.CurrentState(), 0);
    EXPECT_FALSE(bound.SetAnimationState(4));
    EXPECT_EQ(bound.state, 4);
}

TEST_F(AnimatorInfoFixture, EnumerationStatesGoThroughTheirValues) {
    AnimatorInfo<Pose> info(&animator, "pose");
    EXPECT_EQ(info.AnimationState(), Pose::Idle);
    info.SetAnimationSpeed(Pose::Attack, 2.0f);
    EXPECT_FALSE(info.SetAnimationState(Pose::Attack));
    EXPECT_EQ(animator.GetInteger("pose"), 4);
    EXPECT_EQ(info.AnimationState(), Pose::Attack);
    EXPECT_EQ(animator.Speed(), 2.0f);
    EXPECT_TRUE(info.SetAnimationState(Pose::Attack));
}

}  // namespace
}  // namespace ringmerge
