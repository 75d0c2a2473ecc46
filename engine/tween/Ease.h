// The tween facility's easing: a small set of named curves and the plain function type that carries any curve.
// A curve maps normalised time in [0, 1] to progress, 0 at 0 and 1 at 1.
#pragma once

namespace engine {

using EaseFunction = float (*)(float);

enum class Ease { Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic };

// Every tween starts with this ease unless it is given another.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

EaseFunction EaseFunctionOf(Ease ease);

}  // namespace engine
