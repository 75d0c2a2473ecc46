// The pool components that templates may name: "BufferPool.BasePool", "BufferPool.Pool" (with its "poolType"), the
// effect table's "BufferPool.EffectConfigPool" and the typed pools' "BufferPool.EffectComponent" (with "endTime").
#pragma once

namespace ringmerge::BufferPool {

// Registers them; the game does it once before it loads templates.
void RegisterComponents();

}  // namespace ringmerge::BufferPool
