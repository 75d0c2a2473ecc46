// The effect table: one pool per effect name ("FireEffect", "BoomEffect", ...), and showing an effect at a node or
// at a placement. An effect plays when it is shown and comes back to the table by itself when its particles stop.
// Effects are only seen: while nothing draws (see engine::Drawn; a headless run without a picture) none is shown,
// and the pools and their nodes stay as they are.
#pragma once

#include <string_view>

#include "game/config/BasePoolConfigurationTable.h"
#include "game/config/PoolConfigInfo.h"
#include "game/config/TransformInfoStr.h"
#include "game/config/EffectConfigPool.h"

namespace ringmerge {

class EffectConfig : public BasePoolConfigurationTable<EffectConfigInfo, BufferPool::EffectConfigPool> {
public:
    // At `parent`'s position: under it with scale 1 when `bindParent`, else under the pool's default parent with
    // `parent`'s local scale. Null while nothing draws, or when the key has no pool (logged).
    BufferPool::EffectConfigPool* ShowEffect(engine::Node& parent, std::string_view key, bool bindParent);
    // Under the pool's default parent, placed as `info` says.
    BufferPool::EffectConfigPool* ShowEffect(const TransformInfoStr& info, std::string_view key);
};

}  // namespace ringmerge
