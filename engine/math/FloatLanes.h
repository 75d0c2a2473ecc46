// Four floats worked on side by side, for look-ups asked for several at a time: each lane rounds exactly as the same
// float arithmetic done one at a time. Built on the GCC/Clang vector extension, which every target lowers to its
// vector unit or, lacking one, to plain float code.
#pragma once

#include <cmath>
#include <cstddef>
#include <type_traits>

namespace engine {

using FloatLanes = float __attribute__((vector_size(16)));
constexpr size_t kFloatLanes = 4;

// `value` as a float or in every lane, for code written once for either type.
template <typename F>
F Broadcast(float value) {
    if constexpr (std::is_same_v<F, float>)
        return value;
    else
        return F{value, value, value, value};
}

// The one-lane and the several-lane square root, so that code written once for either type rounds the same.
inline float Sqrt(float value) {
    return std::sqrt(value);
}
inline FloatLanes Sqrt(FloatLanes v) {
    return FloatLanes{__builtin_sqrtf(v[0]), __builtin_sqrtf(v[1]), __builtin_sqrtf(v[2]), __builtin_sqrtf(v[3])};
}

}  // namespace engine
