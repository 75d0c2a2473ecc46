// The pool sizes of the start-up fill.
#include "game/wiring/StartupPools.h"

#include "game/config/ConfigManager.h"
#include "game/config/EffectConfig.h"
#include "game/config/General.h"
#include "game/pool/NodePoolManager.h"
#include "game/world/PoolTables.h"

namespace ringmerge {

void FillStartupPools() {
    // Each prepared node is copied when it is first taken, as it would have been made now (see InitDeferred): the
    // start copies one per pool and the game runs the same.
    constexpr BufferPool::Prepare later = BufferPool::Prepare::OnFirstTake;
    ConfigManager& config = ConfigManager::Instance();
    if (General* general = config.general()) {
        BufferPool::NodePoolManager& nodePools = BufferPool::NodePoolManager::Instance();
        nodePools.AddNodePool(BufferPool::PoolType::Finger, general->Finger.Get(), 2, later);
        nodePools.AddNodePool(BufferPool::PoolType::TextAnimation, general->LbText.Get(), 50, later);
    }
    if (ItemConfig* items = config.GetConfig<ItemConfig>()) items->InitPool(15, later);
    if (ProductConfig* products = config.GetConfig<ProductConfig>()) products->InitPool(50, later);
    if (BulletConfig* bullets = config.GetConfig<BulletConfig>()) bullets->InitPool(20, later);
    // Shots fire effects all the time, producers burst now and then, and the expansion shows one at a time.
    if (EffectConfig* effects = config.GetConfig<EffectConfig>())
        effects->InitPool(std::vector<int>{150, 50, 50, 1}, later);
    if (MaterialConfig* materials = config.GetConfig<MaterialConfig>()) materials->InitPool(200, later);
}

}  // namespace ringmerge
