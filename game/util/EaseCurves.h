// The built-in easing curves: one stateless, process-wide singleton class per EaseCurve member.
#pragma once

#include "game/core/Singleton.h"
#include "game/util/ICurve.h"

namespace ringmerge {

// Each class turns normalised time into progress through the ICurve interface, with the formulas
// in EaseCurves.cpp. An Out curve is its In curve turned round, 1 - In(1 - x), and an InOut curve
// passes 0.5 at half time. No class clamps its input, so x must arrive within [0, 1]. The back and
// elastic results leave that range on purpose, so code that uses progress must accept values below
// 0 and above 1.
class LinearCurve final : public ICurve, public Singleton<LinearCurve> {
public:
    float Evaluate(float x) const override;
};

class InSineCurve final : public ICurve, public Singleton<InSineCurve> {
public:
    float Evaluate(float x) const override;
};

class OutSineCurve final : public ICurve, public Singleton<OutSineCurve> {
public:
    float Evaluate(float x) const override;
};

class InOutSineCurve final : public ICurve, public Singleton<InOutSineCurve> {
public:
    float Evaluate(float x) const override;
};

class InQuadCurve final : public ICurve, public Singleton<InQuadCurve> {
public:
    float Evaluate(float x) const override;
};

class OutQuadCurve final : public ICurve, public Singleton<OutQuadCurve> {
public:
    float Evaluate(float x) const override;
};

// Two scaled parabolas meet at 0.5: x = 0.25 gives 2 × 0.0625 = 0.125, and x = 0.75 gives 0.875.
class InOutQuadCurve final : public ICurve, public Singleton<InOutQuadCurve> {
public:
    float Evaluate(float x) const override;
};

class InCubicCurve final : public ICurve, public Singleton<InCubicCurve> {
public:
    float Evaluate(float x) const override;
};

class OutCubicCurve final : public ICurve, public Singleton<OutCubicCurve> {
public:
    float Evaluate(float x) const override;
};

class InOutCubicCurve final : public ICurve, public Singleton<InOutCubicCurve> {
public:
    float Evaluate(float x) const override;
};

class InQuartCurve final : public ICurve, public Singleton<InQuartCurve> {
public:
    float Evaluate(float x) const override;
};

class OutQuartCurve final : public ICurve, public Singleton<OutQuartCurve> {
public:
    float Evaluate(float x) const override;
};

class InOutQuartCurve final : public ICurve, public Singleton<InOutQuartCurve> {
public:
    float Evaluate(float x) const override;
};

class InQuintCurve final : public ICurve, public Singleton<InQuintCurve> {
public:
    float Evaluate(float x) const override;
};

class OutQuintCurve final : public ICurve, public Singleton<OutQuintCurve> {
public:
    float Evaluate(float x) const override;
};

class InOutQuintCurve final : public ICurve, public Singleton<InOutQuintCurve> {
public:
    float Evaluate(float x) const override;
};

class InExpoCurve final : public ICurve, public Singleton<InExpoCurve> {
public:
    float Evaluate(float x) const override;
};

class OutExpoCurve final : public ICurve, public Singleton<OutExpoCurve> {
public:
    float Evaluate(float x) const override;
};

class InOutExpoCurve final : public ICurve, public Singleton<InOutExpoCurve> {
public:
    float Evaluate(float x) const override;
};

// The root needs x of at most 1, since anything larger makes its argument negative and the result
// NaN. For x = 0.6 it gives 1 - 0.8 = 0.2.
class InCircCurve final : public ICurve, public Singleton<InCircCurve> {
public:
    float Evaluate(float x) const override;
};

class OutCircCurve final : public ICurve, public Singleton<OutCircCurve> {
public:
    float Evaluate(float x) const override;
};

class InOutCircCurve final : public ICurve, public Singleton<InOutCircCurve> {
public:
    float Evaluate(float x) const override;
};

class InOutBackCurve final : public ICurve, public Singleton<InOutBackCurve> {
public:
    float Evaluate(float x) const override;
};

// Dips below 0 before it rises: x = 0.5 gives 0.25 × (1.35079 - 1.70158), about -0.088.
class InBackCurve final : public ICurve, public Singleton<InBackCurve> {
public:
    // Overshoot of the back curves.
    static constexpr float c1 = 1.70158f;
    float Evaluate(float x) const override;
};

class OutBackCurve final : public ICurve, public Singleton<OutBackCurve> {
public:
    // Evaluate finds this member before the constant of the same name in EaseCurves.cpp, while c3
    // there is built from InBackCurve::c1. The two must stay equal: the curve starts at 1 - c3 +
    // c1, which is 0 only when c3 is c1 + 1.
    static constexpr float c1 = InBackCurve::c1;
    float Evaluate(float x) const override;
};

class InBounceCurve final : public ICurve, public Singleton<InBounceCurve> {
public:
    float Evaluate(float x) const override;
};

// Progress first reaches 1 at x = 1/2.75, then falls back to 0.75, 0.9375 and 0.984375 between
// later touches. For x = 0.5 it gives 0.765625.
class OutBounceCurve final : public ICurve, public Singleton<OutBounceCurve> {
public:
    float Evaluate(float x) const override;
};

class InOutBounceCurve final : public ICurve, public Singleton<InOutBounceCurve> {
public:
    float Evaluate(float x) const override;
};

class InElasticCurve final : public ICurve, public Singleton<InElasticCurve> {
public:
    float Evaluate(float x) const override;
};

// Swings past 1 and settles: x = 0.15 gives 1 + 2^-1.5, about 1.354.
class OutElasticCurve final : public ICurve, public Singleton<OutElasticCurve> {
public:
    float Evaluate(float x) const override;
};

// The phase offset makes the halves meet: at x = 0.5 the sine is -1, so the second branch gives 1
// - 0.5 = 0.5.
class InOutElasticCurve final : public ICurve, public Singleton<InOutElasticCurve> {
public:
    float Evaluate(float x) const override;
};

}  // namespace ringmerge
