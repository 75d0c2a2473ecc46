// Typed pools by PoolType.
#include "game/pool/NodePoolManager.h"

#include <string>

#include "engine/scene/Scene.h"

namespace ringmerge::BufferPool {

// Keeps one pool per type and routes takes and returns to it: a take names the type, a return
// reads it off the node's IPoolInter. The first call for a type settles its template and count; a
// later one only deactivates the template it brings.
void NodePoolManager::AddNodePool(PoolType type, engine::Node* templateNode, int count, Prepare prepare) {
    if (!poolDict.contains(type)) {
        engine::Node& node = GetScene().CreateNode(std::string(PoolTypeName(type)), &GetNode());
        PoolComponent& pool = node.AddComponent<PoolComponent>();
        poolDict.emplace(type, &pool);
        pool.copyNode = templateNode;
        pool.defaultCount = count;
        pool.poolType = type;
        // Fill copies copyNode by defaultCount, so both are set before it.
        pool.Fill(prepare);
    }
    if (templateNode && templateNode->Parent()) templateNode->SetActive(false);
}

bool NodePoolManager::CheckPoolTypeExist(PoolType type) const {
    return poolDict.contains(type);
}

PoolComponent* NodePoolManager::GetPool(PoolType type) {
    const auto found = poolDict.find(type);
    if (found != poolDict.end())
        if (PoolComponent* pool = found->second.Get()) return pool;
    // Also reached when the type was added but its pool has been destroyed since: the key stays,
    // the Ref gives null.
    LogTool::ErrLog(this, "no pool of type " + std::string(PoolTypeName(type)) + " was added");
    return nullptr;
}

engine::Node* NodePoolManager::GetNode(PoolType type, engine::Node* parent) {
    PoolComponent* pool = GetPool(type);
    return pool ? pool->GetNode(parent) : nullptr;
}

void NodePoolManager::RecycleNode(engine::Node& node) {
    const IPoolInter* inter = node.GetComponent<IPoolInter>();
    if (!inter) {
        LogTool::ErrLog(this, "节点上没有绑定 IPoolInter组件 name:" + node.Name());
        return;
    }
    // The type alone picks the pool, which adopts a node it never handed out.
    if (PoolComponent* pool = GetPool(inter->GetPoolType())) pool->RecycleNode(node);
}

void NodePoolManager::RecycleAllNode(PoolType type) {
    if (PoolComponent* pool = GetPool(type)) pool->RecycleAllNode();
}

}  // namespace ringmerge::BufferPool
