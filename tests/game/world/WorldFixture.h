// A started game with its pools filled and the main scene loaded into the test's scene, with a physics world: the
// world controller is built from the board as the test set it before LoadWorld.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "game/wiring/GameTypes.h"
#include "game/config/ConfigManager.h"
#include "game/world/PoolTables.h"
#include "game/wiring/StartupPools.h"
#include "game/world/CompoundModule.h"
#include "game/world/LoadComponent.h"
#include "game/world/MoveItemView.h"
#include "game/world/PathComponent.h"
#include "game/world/ProduceView.h"
#include "game/world/WorldView.h"
#include "support/GameFixture.h"

namespace ringmerge::test {

class WorldFixture : public GameFixture {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    void SetUp() override {
        GameFixture::SetUp();
        engine::Resources::SetRoot({});
        RegisterGameTypes();
        engine::Random::InitState(7);
        engine::PhysicsWorld::Attach(scene);
        FillStartupPools();
    }
    void TearDown() override {
        if (root) scene.Destroy(*root);
        scene.Tick(0.0f);
        GameFixture::TearDown();
    }

    static CompoundModule& Board() { return Model<CompoundModule>(); }
    // The board's counts per level, highest first as the convoy is ordered.
    static void SetBoard(const std::vector<std::pair<int, int>>& counts) {
        for (int level = 1; level <= CompoundModule::ItemMaxLevel; ++level)
            Board().Item(level).SetValue(0);
        for (const auto& [level, count] : counts)
            Board().Item(level).SetValue(count);
    }
    WorldView& LoadWorld() {
        root = engine::Instantiate("Scenes/Main");
        if (!root) {
            ADD_FAILURE() << "the main scene did not load";
            std::abort();
        }
        load = root->GetComponent<LoadComponent>();
        load->LoadData();
        return *load->World();
    }
    WorldView& World() const { return *load->World(); }
    std::vector<int> Levels() const {
        std::vector<int> levels;
        for (size_t i = 0; i < World().MoveItemCount(); ++i)
            levels.push_back(World().MoveItemAt(i).ItemID);
        return levels;
    }
    std::vector<int> Slots() const {
        std::vector<int> slots;
        for (size_t i = 0; i < World().MoveItemCount(); ++i)
            slots.push_back(World().MoveItemAt(i).Index());
        return slots;
    }
    // The standing producers of a kind, outermost ring first (an expansion clears the inner rings).
    std::vector<ProduceView*> Producers(bool gold) const {
        std::vector<ProduceView*> found;
        for (size_t i = World().ProduceCount(); i > 0; --i)
            if (ProduceView& p = World().ProduceAt(i - 1); (p.ID == ProductComponent::GoldProduceID) == gold)
                found.push_back(&p);
        return found;
    }
    ProduceView& Producer(bool gold) const {
        const std::vector<ProduceView*> found = Producers(gold);
        if (found.empty()) {
            ADD_FAILURE() << "no producer of that kind";
            std::abort();
        }
        return *found.front();
    }
    // Nodes a table's pools have handed out and not taken back.
    template <typename Table>
    static size_t HandedOut() {
        size_t count = 0;
        for (const auto& [key, pool] : ConfigManager::Instance().GetConfig<Table>()->poolDict)
            if (pool)
                for (const auto& node : pool->GetList)
                    if (node) ++count;
        return count;
    }

    engine::Node* root = nullptr;
    LoadComponent* load = nullptr;
};

}  // namespace ringmerge::test
