// The scene's typed pools (text animations, effects, fingers), one per PoolType, each on a node named after its type
// under the manager's node. Nodes come back to the manager by the pool type their IPoolInter names.
#pragma once

#include <map>

#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "game/core/SingletonComponent.h"
#include "game/pool/IPoolInter.h"
#include "game/pool/PoolComponent.h"
#include "game/types/PoolType.h"

namespace ringmerge::BufferPool {

class NodePoolManager : public SingletonComponent<NodePoolManager> {
public:
    std::map<PoolType, engine::Ref<PoolComponent>> poolDict;

    // Makes the pool of `type` with `count` prepared nodes, once per type; every call deactivates a template that
    // lives in the scene.
    void AddNodePool(PoolType type, engine::Node* templateNode, int count, Prepare prepare = Prepare::Now);
    bool CheckPoolTypeExist(PoolType type) const;
    // The pool of a type that was added; asking for another is a caller error (logged, null).
    PoolComponent* GetPool(PoolType type);

    // The manager's own node, as for every component.
    using engine::Component::GetNode;
    engine::Node* GetNode(PoolType type, engine::Node* parent);
    template <typename T>
    T* GetNode(PoolType type, engine::Node* parent) {
        PoolComponent* pool = GetPool(type);
        return pool ? pool->GetNode<T>(parent) : nullptr;
    }

    // Returns a node to the pool its IPoolInter names; a node without one is logged and left where it is.
    void RecycleNode(engine::Node& node);
    template <typename T>
    void RecycleNode(T& component) {
        RecycleNode(component.GetNode());
    }
    void RecycleAllNode(PoolType type);
};

}  // namespace ringmerge::BufferPool
