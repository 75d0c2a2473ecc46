// The pool components that templates may name: "BufferPool.BasePool" and "BufferPool.Pool" (with its "poolType").
#pragma once

namespace ringmerge::BufferPool {

// Registers them; the game does it once before it loads templates.
void RegisterComponents();

}  // namespace ringmerge::BufferPool
