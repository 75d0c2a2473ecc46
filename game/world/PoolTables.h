// The pool tables of the merge world: unit levels, producer kinds, bullets per unit level, materials per producer
// kind. Their nodes' components get their behaviour with the world.
#pragma once

#include "game/config/BasePoolConfigurationTable.h"
#include "game/config/PoolConfigInfo.h"
#include "game/world/BulletComponent.h"
#include "game/world/ItemComponent.h"
#include "game/world/MaterialComponent.h"
#include "game/world/ProductComponent.h"

namespace ringmerge {

class ItemConfig : public BasePoolConfigurationTable<ItemConfigInfo, ItemComponent> {};
class ProductConfig : public BasePoolConfigurationTable<ProductConfigInfo, ProductComponent> {};
class BulletConfig : public BasePoolConfigurationTable<BulletConfigInfo, BulletComponent> {};
class MaterialConfig : public BasePoolConfigurationTable<MaterialConfigInfo, MaterialComponent> {};

}  // namespace ringmerge
