// A table-pooled node that is handed a data value along with its row.
#pragma once

namespace ringmerge::BufferPool {

template <typename T, typename I>
class IConfigDataPool {
public:
    virtual ~IConfigDataPool() = default;
    virtual void InitInfo(const T* row, I data) = 0;
};

}  // namespace ringmerge::BufferPool
