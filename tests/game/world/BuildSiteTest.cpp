// The authored build sites on their own: a house's stages by progress, its stage effect, the scaffold's visibility
// and worker, and the build view's state against the expansion level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Template.h"
#include "game/wiring/GameTypes.h"
#include "game/config/General.h"
#include "game/world/BuildComponent.h"
#include "game/world/BuildView.h"
#include "game/world/CompoundModule.h"
#include "game/world/HouseComponent.h"
#include "support/GameFixture.h"

namespace ringmerge::test {

// Instantiates houses and scaffolds straight from their prefabs, without a world scene, puts them
// in a state through ShowBuildState, ShowProgress or the board's level, and reads back node
// activity, materials and progress. LookOf and Stages reduce a house to one value per stage so a
// whole row can be compared at once, and RunFrames moves time on for the timed effects.
class BuildSiteTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        RegisterGameTypes();
    }

    HouseComponent& House(int id) {
        engine::Node* node = engine::Instantiate("Prefabs/World/House" + std::to_string(id));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used
        // in a function that returns a reference.
        EXPECT_NE(node, nullptr);
        return *node->GetComponent<HouseComponent>();
    }
    BuildComponent& Scaffold(int id) {
        engine::Node* node = engine::Instantiate("Prefabs/World/Scaffold" + std::to_string(id));
        EXPECT_NE(node, nullptr);
        return *node->GetComponent<BuildComponent>();
    }

    enum class Look { Hidden, Solid, Transparent };
    // Reads the stage's own active flag, not its parents', so it also works under an inactive
    // house. One transparent material on one renderer is enough to count as Transparent; an active
    // stage without any counts as Solid.
    static Look LookOf(const engine::Node& stage) {
        if (!stage.ActiveSelf()) return Look::Hidden;
        std::vector<engine::MeshRenderer*> renderers;
        stage.GetComponentsInChildren(renderers, true);
        const std::string& transparent = ConfigManager::Instance().general()->TransparentMaterial.name;
        for (const engine::MeshRenderer* renderer : renderers)
            for (const engine::MaterialRef& material : renderer->SharedMaterials())
                if (material->name == transparent) return Look::Transparent;
        return Look::Solid;
    }
    // Keeps the order of BuildNodeList, so entry i is the look of stage i.
    static std::vector<Look> Stages(const HouseComponent& house) {
        std::vector<Look> looks;
        for (const engine::Ref<engine::Node>& stage : house.BuildNodeList)
            looks.push_back(LookOf(*stage));
        return looks;
    }

    // Fifty frames make one second: 25 frames are 0.5 s and 75 frames are 1.5 s.
    static constexpr float Frame = 0.02f;
};

// Four stages take a quarter of the progress each, so the whole part of progress * 4 is the index
// of the stage under construction. 0.6 gives 2.4: stages 0 and 1 are solid, 2 is transparent, 3 is
// hidden. A boundary belongs to the next stage: 0.25 gives exactly 1.
TEST_F(BuildSiteTest, AHouseShowsFinishedStagesSolidTheStageUnderConstructionTransparentAndHidesTheRest) {
    using enum Look;
    const struct {
        float progress;
        std::vector<Look> stages;
    } cases[] = {
        {0.0f, {Transparent, Hidden, Hidden, Hidden}},
        {0.25f, {Solid, Transparent, Hidden, Hidden}},
        {0.6f, {Solid, Solid, Transparent, Hidden}},
        {0.99f, {Solid, Solid, Solid, Transparent}},
    };
    HouseComponent& house = House(2);
    ASSERT_EQ(house.BuildNodeList.size(), 4u);
    for (const auto& c : cases) {
        house.ShowBuildState(BuildHouseState::BuildIng, c.progress);
        EXPECT_EQ(Stages(house), c.stages) << "progress " << c.progress;
        EXPECT_TRUE(house.kuang->ActiveSelf());
        EXPECT_FALSE(house.BuildEndNode->ActiveSelf());
        EXPECT_FLOAT_EQ(house.currentProgress, c.progress);
    }
    // A stage turns solid again with the very materials it was authored with.
    std::vector<engine::MeshRenderer*> renderers;
    house.BuildNodeList[2]->GetComponentsInChildren(renderers, true);
    ASSERT_FALSE(renderers.empty());
    // Copied by value while the house still stands at 0.99 from the loop, where stage 2 is solid.
    // 0.6 then makes that stage transparent, and 0.8 (3.2 quarters) puts it behind the stage under
    // construction again.
    const std::vector<engine::MaterialRef> authored = renderers[0]->SharedMaterials();
    house.ShowBuildState(BuildHouseState::BuildIng, 0.6f);
    EXPECT_NE(renderers[0]->SharedMaterials(), authored);
    house.ShowBuildState(BuildHouseState::BuildIng, 0.8f);
    EXPECT_EQ(renderers[0]->SharedMaterials().size(), authored.size());
    EXPECT_EQ(LookOf(*house.BuildNodeList[2]), Look::Solid);
}

TEST_F(BuildSiteTest, AHouseFinishedOrAheadShowsItsEndLookOrNothing) {
    HouseComponent& house = House(2);
    // The finished state overrides the progress passed in: 0.3 goes in, 1 is stored. The end node
    // takes the place of all four stages.
    house.ShowBuildState(BuildHouseState::BuildEnd, 0.3f);
    EXPECT_TRUE(house.GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(house.currentProgress, 1.0f);
    EXPECT_EQ(Stages(house), std::vector<Look>(4, Look::Hidden));
    EXPECT_TRUE(house.BuildEndNode->ActiveSelf());
    EXPECT_TRUE(house.zhuangshi->ActiveSelf());
    EXPECT_FALSE(house.kuang->ActiveSelf());
    EXPECT_FALSE(house.BuildEffect->ActiveSelf());

    house.ShowBuildState(BuildHouseState::Init, 0.0f);
    EXPECT_FALSE(house.GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(house.currentProgress, 0.0f);
    // An inactive house ignores progress.
    house.ShowProgress(0.6f, true);
    EXPECT_FLOAT_EQ(house.currentProgress, 0.0f);
}

TEST_F(BuildSiteTest, ACompletedStagePlaysItsEffectForOneAndAHalfSecondsIgnoringStateChangesMeanwhile) {
    HouseComponent& house = House(2);
    house.ShowBuildState(BuildHouseState::BuildIng, 0.4f);
    // Going from 0.4 (1.6 quarters) to 0.52 (2.08) crosses the end of stage 1, which starts the
    // effect at that stage's position.
    house.ShowProgress(0.52f, true);
    EXPECT_TRUE(house.isBuildingEffect);
    EXPECT_TRUE(house.BuildEffect->ActiveSelf());
    EXPECT_EQ(house.BuildEffect->Position(), house.BuildNodeList[1]->Position());
    EXPECT_EQ(LookOf(*house.BuildNodeList[1]), Look::Transparent);  // shown, still in its building look

    // Init would normally deactivate the house, but it is dropped while the effect runs. Progress
    // is still stored, though the stage looks wait for the effect to end.
    house.ShowBuildState(BuildHouseState::Init, 0.0f);
    house.ShowProgress(0.56f, true);
    EXPECT_TRUE(house.GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(house.currentProgress, 0.56f);

    // 74 frames are 1.48 s, just short of the end; two more reach 1.52 s. Stopping on either side
    // of 1.5 s keeps float rounding from deciding the result.
    RunFrames(74, Frame);
    EXPECT_TRUE(house.isBuildingEffect);
    RunFrames(2, Frame);
    EXPECT_FALSE(house.isBuildingEffect);
    EXPECT_FALSE(house.BuildEffect->ActiveSelf());
    EXPECT_EQ(Stages(house), (std::vector<Look>{Look::Solid, Look::Solid, Look::Transparent, Look::Hidden}));
}

TEST_F(BuildSiteTest, TheUnlockLookLeavesProgressAndActivityAlone) {
    HouseComponent& house = House(0);
    house.ShowBuildState(BuildHouseState::Init, 0.0f);
    // The end look is set on the child nodes while the house itself stays inactive, so the checks
    // below read each node's own flag.
    house.ShowUnlockInfo();
    EXPECT_FALSE(house.GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(house.currentProgress, 0.0f);
    EXPECT_TRUE(house.BuildEndNode->ActiveSelf());
    EXPECT_TRUE(house.zhuangshi->ActiveSelf());
    EXPECT_FALSE(house.kuang->ActiveSelf());
    for (const engine::Ref<engine::Node>& stage : house.BuildNodeList)
        EXPECT_FALSE(stage->ActiveSelf());
}

TEST_F(BuildSiteTest, AScaffoldStandsOnlyWhileBuildingAndItsWorkerWorksHalfASecondAfterADelivery) {
    BuildComponent& scaffold = Scaffold(1);
    for (BuildHouseState state : {BuildHouseState::Init, BuildHouseState::BuildEnd}) {
        scaffold.ShowBuildState(state, 0.0f);
        EXPECT_FALSE(scaffold.GetNode().ActiveSelf());
    }
    scaffold.ShowBuildState(BuildHouseState::BuildIng, 0.0f);
    ASSERT_TRUE(scaffold.GetNode().ActiveSelf());
    ASSERT_TRUE(scaffold.animatior);
    // Compares addresses: the scaffold must hand out the BuildPos node itself.
    EXPECT_EQ(&scaffold.GetBuildMaterialTransform(), scaffold.BuildPos.Get());

    scaffold.ShowBuilding();
    RunFrames(1, Frame);
    EXPECT_TRUE(scaffold.animatior->GetBool(BuildComponent::WorkParameter));
    // With the frame above this makes 25 frames, exactly 0.5 s, and the worker is still working;
    // two more frames, 0.54 s, end it.
    RunFrames(24, Frame);
    EXPECT_TRUE(scaffold.animatior->GetBool(BuildComponent::WorkParameter));
    RunFrames(2, Frame);
    EXPECT_FALSE(scaffold.animatior->GetBool(BuildComponent::WorkParameter));
}

TEST_F(BuildSiteTest, ABuildViewShowsItsStateByItsIndexAgainstTheLevelAndFollowsItsChanges) {
    CompoundModule& board = Model<CompoundModule>();
    // Set before the views are built, since each takes its state from the level on construction:
    // an index above the level is Init, equal is BuildIng, below is BuildEnd.
    board.ExpandLevelData.SetValue(1);
    HouseComponent& ahead = House(2);
    BuildComponent& current = Scaffold(1);
    HouseComponent& done = House(0);
    BuildView aheadView(2, ahead, 1000, 0);
    BuildView currentView(1, current, 700, 100);
    BuildView doneView(0, done, 500, 500);
    EXPECT_EQ(aheadView.buildState, BuildHouseState::Init);
    EXPECT_EQ(currentView.buildState, BuildHouseState::BuildIng);
    EXPECT_EQ(doneView.buildState, BuildHouseState::BuildEnd);
    EXPECT_FALSE(ahead.GetNode().ActiveSelf());
    EXPECT_TRUE(current.GetNode().ActiveSelf());
    EXPECT_TRUE(done.BuildEndNode->ActiveSelf());

    // The views react within SetValue, with no frame run in between. Index 2 now equals the level
    // and starts at 0 of 1000 materials, hence progress 0.
    board.ExpandLevelData.SetValue(2);
    EXPECT_EQ(aheadView.buildState, BuildHouseState::BuildIng);
    EXPECT_FLOAT_EQ(ahead.currentProgress, 0.0f);
    EXPECT_EQ(currentView.buildState, BuildHouseState::BuildEnd);
    EXPECT_FALSE(current.GetNode().ActiveSelf());

    // After OnDestroy a view no longer follows the level: going back to 1 would otherwise return
    // index 2 to Init.
    aheadView.OnDestroy();
    board.ExpandLevelData.SetValue(1);
    EXPECT_EQ(aheadView.buildState, BuildHouseState::BuildIng);
    // The views are locals while the board belongs to the game's models, so they stop following it
    // before they go out of scope.
    currentView.OnDestroy();
    doneView.OnDestroy();
}

TEST_F(BuildSiteTest, DeliveringTheLastMaterialsOfTheCurrentSiteRaisesTheLevel) {
    CompoundModule& board = Model<CompoundModule>();
    board.CurrentBuildCountData.SetValue(499);
    BuildComponent& site = Scaffold(1);
    // Index 0 is the current site at the starting level 0. The view counts from its own 498 of
    // 500, so the first delivery makes 499 and leaves the level alone, although the board's count
    // was already set to 499.
    BuildView view(0, site, 500, 498);
    view.AddBuildMaterial(1);
    EXPECT_EQ(board.ExpandLevelData.Value(), 0);
    // The 500th material raises the level, which resets the board's count for the next site and
    // turns this view, now below the level, to BuildEnd.
    view.AddBuildMaterial(1);
    EXPECT_EQ(board.ExpandLevelData.Value(), 1);
    EXPECT_EQ(board.CurrentBuildCountData.Value(), 0);
    EXPECT_EQ(view.buildState, BuildHouseState::BuildEnd);
    view.OnDestroy();
}

}  // namespace ringmerge::test
