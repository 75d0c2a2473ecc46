// A table whose rows name templates, with one pool of template copies per pool key. Nodes are taken by row key and
// handed their row through their K component (an IConfigPool of the row), and come back by the row they hold.
//
// Keys: a pool key is a string; an int key is its decimal text and a key list its integers joined by "_" (pass a
// std::vector<int>: a braced {7} picks the int form).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "game/config/BaseConfigurationTable.h"
#include "game/pool/BasePoolComponent.h"
#include "game/pool/IConfigPool.h"

namespace ringmerge {

template <typename T, typename K>
class BasePoolConfigurationTable : public BaseConfigurationTable<T> {
    static_assert(std::is_base_of_v<BasePoolConfig, T>, "pool table rows derive from BasePoolConfig");
    static_assert(std::is_base_of_v<BufferPool::IConfigPool<T>, K>, "pooled nodes are handed their row");

public:
    std::map<std::string, const T*, std::less<>> tableInfoDict;
    std::map<std::string, engine::Ref<BufferPool::BasePoolComponent>, std::less<>> poolDict;

    void InitDict() override {
        BaseConfigurationTable<T>::InitDict();
        for (const T& row : this->tableList)
            tableInfoDict.try_emplace(row.GetPoolKey(), &row);
    }

    using BaseConfigurationTable<T>::GetConfigInfoByKey;
    // The row of a pool key; null, with an error, when there is none.
    const T* GetConfigInfoByKey(std::string_view key) const {
        if (const auto found = tableInfoDict.find(key); found != tableInfoDict.end()) return found->second;
        LogMissingKey(*this, key);
        return nullptr;
    }
    const T* GetConfigInfoByKey(const std::vector<int>& keyList) const { return GetConfigInfoByKey(JoinKey(keyList)); }

    // One pool per pool key, made from the first row of the key, with `defaultCount` prepared nodes.
    virtual void InitPool(int defaultCount, BufferPool::Prepare prepare = BufferPool::Prepare::Now) {
        InitPools([defaultCount](size_t) { return defaultCount; }, prepare);
    }
    // The same with the count of row i at `defaultList[i]`, and 5 for the rows past the list.
    virtual void InitPool(const std::vector<int>& defaultList, BufferPool::Prepare prepare = BufferPool::Prepare::Now) {
        InitPools([&defaultList](size_t i) { return i < defaultList.size() ? defaultList[i] : 5; }, prepare);
    }
    // Where every pool places its nodes when the taker names no parent.
    void SetAllParent(engine::Node* parent) {
        for (auto& [key, pool] : poolDict)
            if (pool) pool->defaultParent = parent;
    }

    // A node of the key's pool under `parent` (the pool's default parent when null) holding the key's row; null,
    // with an error, when the key has no pool.
    virtual K* GetNode(engine::Node* parent, int key) { return GetNode(parent, std::to_string(key)); }
    K* GetNode(engine::Node* parent, std::string_view key) {
        // Once the pools are made, the key's row leads to its pool: one lookup of the key instead of two.
        if (const auto row = tableInfoDict.find(key); row != tableInfoDict.end() && !rowPools.empty()) {
            K* node = TakeFrom(PoolOf(*row->second), parent, key);
            if (node) node->Init(row->second);
            return node;
        }
        K* node = Take(parent, key);
        if (node) node->Init(GetConfigInfoByKey(key));
        return node;
    }
    K* GetNode(engine::Node* parent, const std::vector<int>& keyList) { return GetNode(parent, JoinKey(keyList)); }

    // Returns a node this table handed out to the pool of the row it holds; does nothing for a node without one.
    void RecycleNode(engine::Node& node) {
        const K* component = node.GetComponent<K>();
        const T* row = component ? component->ConfigInfo() : nullptr;
        if (!row) return;
        if (BufferPool::BasePoolComponent* pool = PoolOf(*row)) pool->RecycleNode(node);
    }
    void RecycleAllNode() {
        for (auto& [key, pool] : poolDict)
            if (pool) pool->RecycleAllNode();
    }

protected:
    // A node of the key's pool, not yet handed its row.
    K* Take(engine::Node* parent, std::string_view key) {
        const auto found = poolDict.find(key);
        return TakeFrom(found != poolDict.end() ? found->second.Get() : nullptr, parent, key);
    }

private:
    // A node of `pool`, the pool of `key`; null, with an error, when there is none.
    static K* TakeFrom(BufferPool::BasePoolComponent* pool, engine::Node* parent, std::string_view key) {
        if (!pool) {
            engine::Log::Error("not find key:" + std::string(key) + " Pool");
            return nullptr;
        }
        return pool->template GetNode<K>(parent);
    }

    // The pool of a row's key. A row of this table finds it by its place in the list; any other by its key.
    BufferPool::BasePoolComponent* PoolOf(const T& row) const {
        const std::less<const T*> before;
        const T* first = this->tableList.data();
        if (!rowPools.empty() && !before(&row, first) && before(&row, first + this->tableList.size()))
            return rowPools[static_cast<size_t>(&row - first)].Get();
        const auto found = poolDict.find(row.GetPoolKey());
        return found != poolDict.end() ? found->second.Get() : nullptr;
    }

    template <typename CountOf>
    void InitPools(CountOf countOf, BufferPool::Prepare prepare) {
        for (size_t i = 0; i < this->tableList.size(); ++i) {
            const T& row = this->tableList[i];
            engine::Ref<BufferPool::BasePoolComponent>& pool = poolDict[row.GetPoolKey()];
            if (!pool)
                pool = &BufferPool::BasePoolComponent::Init(row.GetTemplate(), nullptr, nullptr, countOf(i), prepare);
        }
        rowPools.clear();
        for (const T& row : this->tableList)
            rowPools.push_back(poolDict.find(row.GetPoolKey())->second);
    }

    // The pool of each row's key, by row index, as poolDict held it when the pools were made: a node coming back
    // finds its pool without building and looking up its key.
    std::vector<engine::Ref<BufferPool::BasePoolComponent>> rowPools;
};

}  // namespace ringmerge
