// The pooled node's side of a pool: a component on the node whose hooks run just after the node is taken and just
// after it is returned.
#pragma once

namespace ringmerge::BufferPool {

class IPool {
public:
    virtual ~IPool() = default;
    virtual void RecycleNode() = 0;
    virtual void ReuseNode() = 0;
};

}  // namespace ringmerge::BufferPool
