// The formulas of the built-in easing curves. Inputs, constants and results are single precision; only the
// transcendental calls named below are made in double precision and narrowed back.
#include "game/util/EaseCurves.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace ringmerge {
namespace {

constexpr float kPi = engine::Mathf::PI;
constexpr float c1 = InBackCurve::c1;
constexpr float c2 = c1 * 1.525f;
constexpr float c3 = c1 + 1.0f;
constexpr float c4 = 2.0f * kPi / 3.0f;
constexpr float c5 = 2.0f * kPi / 4.5f;
constexpr float kInOutBackSlope = 2.0f * (c2 + 1.0f);
static_assert(c2 == 2.5949094f && c3 == 2.70158f && c4 == 2.0943951f && c5 == 1.3962635f);
static_assert(kInOutBackSlope == 7.189819f);

// The bounce: arcs of height scale k that end at 1/d, 2/d, 2.5/d and 1, centred on 1.5/d, 2.25/d and 2.625/d.
constexpr float k = 7.5625f;
constexpr float d = 2.75f;
constexpr float kBounceEnd1 = 1.0f / d;
constexpr float kBounceEnd2 = 2.0f / d;
constexpr double kBounceEnd3 = 2.5 / d;
constexpr float kBounceCentre2 = 1.5f / d;
constexpr float kBounceCentre3 = 2.25f / d;
constexpr float kBounceCentre4 = 2.625f / d;
static_assert(kBounceEnd1 == 0.36363637f && kBounceEnd2 == 0.72727275f);
static_assert(kBounceCentre2 == 0.54545456f && kBounceCentre3 == 0.8181818f && kBounceCentre4 == 0.95454544f);

// The argument is computed in single precision; only the function itself runs in double precision.
float Sin(float radians) {
    return static_cast<float>(std::sin(static_cast<double>(radians)));
}
float Cos(float radians) {
    return static_cast<float>(std::cos(static_cast<double>(radians)));
}
float Pow(float base, float exponent) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

float OutBounce(float x) {
    if (x < kBounceEnd1) return k * x * x;
    if (x < kBounceEnd2) {
        const float a = x - kBounceCentre2;
        return k * a * a + 0.75f;
    }
    // The last breakpoint is compared in double precision: it sits between two floats.
    if (static_cast<double>(x) < kBounceEnd3) {
        const float a = x - kBounceCentre3;
        return k * a * a + 0.9375f;
    }
    const float a = x - kBounceCentre4;
    return k * a * a + 0.984375f;
}

}  // namespace

float LinearCurve::Evaluate(float x) const {
    return x;
}

float InSineCurve::Evaluate(float x) const {
    return 1.0f - Cos(x * kPi / 2.0f);
}
float OutSineCurve::Evaluate(float x) const {
    return Sin(x * kPi / 2.0f);
}
float InOutSineCurve::Evaluate(float x) const {
    return -(Cos(kPi * x) - 1.0f) / 2.0f;
}

float InQuadCurve::Evaluate(float x) const {
    return x * x;
}
float OutQuadCurve::Evaluate(float x) const {
    const float a = 1.0f - x;
    return 1.0f - a * a;
}
float InOutQuadCurve::Evaluate(float x) const {
    if (x < 0.5f) return 2.0f * x * x;
    const float a = 1.0f - x;
    return 1.0f - 2.0f * a * a;
}

float InCubicCurve::Evaluate(float x) const {
    return x * x * x;
}
float OutCubicCurve::Evaluate(float x) const {
    const float a = x - 1.0f;
    return 1.0f + a * a * a;
}
float InOutCubicCurve::Evaluate(float x) const {
    if (x < 0.5f) return 4.0f * x * x * x;
    const float a = x - 1.0f;
    return 1.0f + 4.0f * a * a * a;
}

float InQuartCurve::Evaluate(float x) const {
    return x * x * x * x;
}
float OutQuartCurve::Evaluate(float x) const {
    const float a = x - 1.0f;
    return 1.0f - a * a * a * a;
}
float InOutQuartCurve::Evaluate(float x) const {
    if (x < 0.5f) return 8.0f * x * x * x * x;
    const float a = x - 1.0f;
    return 1.0f - 8.0f * a * a * a * a;
}

float InQuintCurve::Evaluate(float x) const {
    return x * x * x * x * x;
}
float OutQuintCurve::Evaluate(float x) const {
    const float a = x - 1.0f;
    return 1.0f + a * a * a * a * a;
}
float InOutQuintCurve::Evaluate(float x) const {
    if (x < 0.5f) return 16.0f * x * x * x * x * x;
    const float a = x - 1.0f;
    return 1.0f + 16.0f * a * a * a * a * a;
}

// The exact end tests keep the ends exact: the formulas alone would give 2^-10 at 0 and 1 - 2^-10 at 1.
float InExpoCurve::Evaluate(float x) const {
    return x == 0.0f ? 0.0f : Pow(2.0f, 10.0f * x - 10.0f);
}
float OutExpoCurve::Evaluate(float x) const {
    return x == 1.0f ? 1.0f : 1.0f - Pow(2.0f, -10.0f * x);
}
float InOutExpoCurve::Evaluate(float x) const {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    if (x < 0.5f) return Pow(2.0f, 20.0f * x - 10.0f) / 2.0f;
    return (2.0f - Pow(2.0f, 10.0f - 20.0f * x)) / 2.0f;
}

float InCircCurve::Evaluate(float x) const {
    return 1.0f - std::sqrt(1.0f - x * x);
}
float OutCircCurve::Evaluate(float x) const {
    const float a = x - 1.0f;
    return std::sqrt(1.0f - a * a);
}
float InOutCircCurve::Evaluate(float x) const {
    if (x < 0.5f) return (1.0f - std::sqrt(1.0f - 4.0f * x * x)) / 2.0f;
    const float a = x - 1.0f;
    return (std::sqrt(1.0f - 4.0f * a * a) + 1.0f) / 2.0f;
}

// The powers here go through the double-precision Pow. A square narrows to the same float as x * x (the exact
// product of two floats fits a double), but a cube can differ from a * a * a in its last bit.
float InOutBackCurve::Evaluate(float x) const {
    if (x < 0.5f) return 2.0f * Pow(x, 2.0f) * (kInOutBackSlope * x - c2);
    const float a = 2.0f * x - 2.0f;
    return ((c2 + 1.0f) * Pow(a, 3.0f) + c2 * Pow(a, 2.0f) + 2.0f) / 2.0f;
}
float InBackCurve::Evaluate(float x) const {
    return x * x * (c3 * x - c1);
}
float OutBackCurve::Evaluate(float x) const {
    const float a = x - 1.0f;
    return 1.0f + c3 * a * a * a + c1 * a * a;
}

float InBounceCurve::Evaluate(float x) const {
    return 1.0f - OutBounce(1.0f - x);
}
float OutBounceCurve::Evaluate(float x) const {
    return OutBounce(x);
}
float InOutBounceCurve::Evaluate(float x) const {
    if (x < 0.5f) return (1.0f - OutBounce(1.0f - 2.0f * x)) / 2.0f;
    return (1.0f + OutBounce(2.0f * x - 1.0f)) / 2.0f;
}

float InElasticCurve::Evaluate(float x) const {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    return -Pow(2.0f, 10.0f * x - 10.0f) * Sin((10.0f * x - 10.75f) * c4);
}
float OutElasticCurve::Evaluate(float x) const {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    return Pow(2.0f, -10.0f * x) * Sin((10.0f * x - 0.75f) * c4) + 1.0f;
}
float InOutElasticCurve::Evaluate(float x) const {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    const float wave = Sin((20.0f * x - 11.125f) * c5);
    if (x < 0.5f) return -(Pow(2.0f, 20.0f * x - 10.0f) * wave) / 2.0f;
    return Pow(2.0f, 10.0f - 20.0f * x) * wave / 2.0f + 1.0f;
}

}  // namespace ringmerge
