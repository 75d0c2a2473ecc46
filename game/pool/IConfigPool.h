// A pooled node handed out by a configuration table: it keeps the table row it was last handed (none when the
// table had no such row).
#pragma once

namespace ringmerge::BufferPool {

template <typename T>
class IConfigPool {
public:
    virtual ~IConfigPool() = default;
    virtual const T* ConfigInfo() const = 0;
    virtual void Init(const T* row) = 0;
};

}  // namespace ringmerge::BufferPool
