// The formulas of the named tween eases, in single precision.
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

float Power(float x, int n) {
    float result = 1.0f;
    for (int i = 0; i < n; ++i)
        result *= x;
    return result;
}

// The in-curve of degree n, its mirror and the two halves joined at 0.5.
template <int N>
float In(float x) {
    return Power(x, N);
}
template <int N>
float Out(float x) {
    return 1.0f - Power(1.0f - x, N);
}
template <int N>
float InOut(float x) {
    return x < 0.5f ? In<N>(2.0f * x) / 2.0f : 0.5f + Out<N>(2.0f * x - 1.0f) / 2.0f;
}

float Linear(float x) {
    return x;
}
float InSine(float x) {
    return 1.0f - std::cos(x * Mathf::PI / 2.0f);
}
float OutSine(float x) {
    return std::sin(x * Mathf::PI / 2.0f);
}
float InOutSine(float x) {
    return (1.0f - std::cos(x * Mathf::PI)) / 2.0f;
}

constexpr EaseFunction kFunctions[] = {Linear, InSine,   OutSine, InOutSine, In<2>,
                                       Out<2>, InOut<2>, In<3>,   Out<3>,    InOut<3>};
static_assert(sizeof kFunctions / sizeof kFunctions[0] == static_cast<int>(Ease::InOutCubic) + 1);

}  // namespace

EaseFunction EaseFunctionOf(Ease ease) {
    return kFunctions[static_cast<int>(ease)];
}

}  // namespace engine
