// Base of the table node components that also receive a data value: the value is stored before the row is handed.
#pragma once

#include <utility>

#include "game/pool/BaseConfigPool.h"
#include "game/pool/IConfigDataPool.h"

namespace ringmerge::BufferPool {

template <typename T, typename I>
class BaseConfigDataPool : public BaseConfigPool<T>, public IConfigDataPool<T, I> {
public:
    I data{};

    void InitInfo(const T* row, I value) override {
        data = std::move(value);
        this->Init(row);
    }
};

}  // namespace ringmerge::BufferPool
