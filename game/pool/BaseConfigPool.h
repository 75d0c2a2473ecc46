// Base of the table node components: the row the node was last handed, and pool hooks that do nothing unless
// overridden. Tables keep their rows for the run, so the row is held by address.
#pragma once

#include "engine/scene/Component.h"
#include "game/core/LogTool.h"
#include "game/pool/IConfigPool.h"
#include "game/pool/IPool.h"

namespace ringmerge::BufferPool {

template <typename T>
class BaseConfigPool : public engine::Component, public ILogInterface, public IConfigPool<T>, public IPool {
public:
    const T* ConfigInfo() const override { return configInfo; }
    void Init(const T* row) override { configInfo = row; }
    void RecycleNode() override {}
    void ReuseNode() override {}

private:
    const T* configInfo = nullptr;
};

}  // namespace ringmerge::BufferPool
