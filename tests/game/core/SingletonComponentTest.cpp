/*
 * Checks how a singleton component finds or creates its one instance within a scene. Instance
 * makes a child node under a shared manager node when there is none, while a component placed by
 * hand becomes the instance itself. Init runs once for the accepted instance, which the inits
 * counter shows, and the instance ends with its scene.
 */
#include "game/core/SingletonComponent.h"

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"

namespace ringmerge::singleton_component_test {

class AudioManager : public SingletonComponent<AudioManager> {
public:
    void Init() override { ++inits; }
    int inits = 0;
};
class ShootManager : public SingletonComponent<ShootManager> {};

namespace {

TEST(SingletonComponent, CreatesOneManagerNodeAndOneChildPerType) {
    engine::Scene scene;
    AudioManager& audio = AudioManager::Instance();
    ShootManager& shoot = ShootManager::Instance();
    // Asking again returns the same object, and the count below shows that Init did not run a
    // second time.
    EXPECT_EQ(&AudioManager::Instance(), &audio);
    EXPECT_EQ(audio.inits, 1);
    ASSERT_EQ(scene.Roots().size(), 1u);
    engine::Node& manager = *scene.Roots()[0];
    EXPECT_EQ(manager.Name(), "----------Manager---------");
    EXPECT_TRUE(scene.IsKeptAcrossLoads(manager));
    ASSERT_EQ(manager.ChildCount(), 2u);
    EXPECT_EQ(manager.GetChild(0)->Name(), "AudioManager");
    EXPECT_EQ(&shoot.GetNode(), manager.GetChild(1));
}

TEST(SingletonComponent, TakesAnExistingComponentAndASecondOneDestroysItself) {
    engine::Scene scene;
    engine::LogCapture capture;
    AudioManager& placed = scene.CreateNode("placed").AddComponent<AudioManager>();
    EXPECT_EQ(placed.inits, 1);
    AudioManager& extra = scene.CreateNode("extra").AddComponent<AudioManager>();
    // The duplicate is turned away before Init, so its counter stays at zero.
    EXPECT_EQ(extra.inits, 0);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "[singleton_component_test.AudioManager]:has instance destory AudioManager"));
    // The node of the duplicate is looked for only after a tick has passed.
    scene.Tick(0.1f);
    EXPECT_EQ(&AudioManager::Instance(), &placed);
    EXPECT_EQ(scene.Find("extra"), nullptr);
}

TEST(SingletonComponent, ANewSceneStartsWithoutTheOldInstance) {
    // Points into the inner scene and is valid only within the block, so it is not used
    // afterwards.
    AudioManager* first;
    {
        engine::Scene scene;
        first = &AudioManager::Instance();
        EXPECT_EQ(first->inits, 1);
    }
    engine::Scene scene;
    // Existing does not create anything, so it can show that the old instance is gone before
    // Instance makes a new one.
    EXPECT_EQ(AudioManager::Existing(), nullptr);
    EXPECT_EQ(AudioManager::Instance().inits, 1);
}

}  // namespace
}  // namespace ringmerge::singleton_component_test
