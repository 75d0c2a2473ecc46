// The pool components that templates may name: "BufferPool.BasePool", "BufferPool.Pool" (with its "poolType") and
// the typed pools' "BufferPool.EffectComponent" (with "endTime"). The effect table's "BufferPool.EffectConfigPool" is
// a table's node and is named with the game's other types.
#pragma once

namespace ringmerge::BufferPool {

// Registers them; the game does it once before it loads templates.
void RegisterComponents();

}  // namespace ringmerge::BufferPool
