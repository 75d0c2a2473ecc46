// The authored pool type of typed-pool nodes.
#include "game/pool/AbstractPool.h"

#include "engine/resources/FieldReader.h"

namespace ringmerge::BufferPool {

void AbstractPool::ReadFields(const engine::FieldReader& fields) {
    BaseViewComponent::ReadFields(fields);
    fields.Optional("poolType", poolType, PoolType::None);
}

}  // namespace ringmerge::BufferPool
