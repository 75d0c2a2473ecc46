// Member names of PoolType.
#include "game/types/PoolType.h"

namespace ringmerge::BufferPool {

// Turns a pool type into a fixed name; the views point at string literals, so they never dangle. A
// value outside the enum, such as a cast 9, yields "Unknown".
std::string_view PoolTypeName(PoolType type) {
    switch (type) {
        case PoolType::None:
            return "None";
        case PoolType::TextAnimation:
            return "TextAnimation";
        case PoolType::AppleEffect:
            return "AppleEffect";
        case PoolType::ShowEffect:
            return "ShowEffect";
        case PoolType::ComplexEffect:
            return "ComplexEffect";
        case PoolType::Finger:
            return "Finger";
    }
    return "Unknown";
}

}  // namespace ringmerge::BufferPool
