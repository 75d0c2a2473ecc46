// A pool table whose nodes are handed a data value of type I along with their row.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/config/BasePoolConfigurationTable.h"
#include "game/pool/IConfigDataPool.h"

namespace ringmerge {

template <typename T, typename K, typename I>
class BasePoolDataConfigurationTable : public BasePoolConfigurationTable<T, K> {
    static_assert(std::is_base_of_v<BufferPool::IConfigDataPool<T, I>, K>, "pooled nodes are handed their data");

public:
    // As GetNode, the node being handed `data` before its row.
    K* GetInfoNode(engine::Node* parent, I data, std::string_view key) {
        K* node = this->Take(parent, key);
        if (node) node->InitInfo(this->GetConfigInfoByKey(key), std::move(data));
        return node;
    }
    K* GetInfoNode(engine::Node* parent, I data, const std::vector<int>& keyList) {
        return GetInfoNode(parent, std::move(data), JoinKey(keyList));
    }
};

}  // namespace ringmerge
