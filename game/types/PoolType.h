// The typed pools that the node pool manager holds, one per member.
#pragma once

#include <string_view>

namespace ringmerge::BufferPool {

enum class PoolType : int {
    None = 0,
    TextAnimation = 1,
    AppleEffect = 2,
    ShowEffect = 3,
    ComplexEffect = 4,
    Finger = 5
};

// The member's name ("Finger"), which the typed pool's node is named after.
std::string_view PoolTypeName(PoolType type);

}  // namespace ringmerge::BufferPool
