/*
 * Checks the built-in easing curves over [0, 1]: the class behind each enum value, the error for
 * values outside the enum, the ends, continuity, and hand-computed points and extremes. Sampling
 * goes through Eval, which looks the curve up by enum value for each sample, so a wrong mapping
 * also shows up as wrong numbers. The sweeping tests count from 0 to kCurveCount - 1 and cast the
 * index with CurveAt, which needs the enum values to run from zero without gaps. The tests keep no
 * state between them and can run in any order.
 */
#include "game/util/EaseCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <typeindex>

#include "game/util/BuiltInCurve.h"

namespace ringmerge {
namespace {

// Both the length of the class table and the first value that must be rejected. std::type_index
// has no default constructor, so a table with fewer entries than this does not compile, and
// neither does one with more.
constexpr int kCurveCount = 31;

float Eval(EaseCurve curve, float x) {
    return BuiltInCurve::GetCurve(curve).Evaluate(x);
}

// The cast does no range check, which lets the rejection test build 31 and -1 with it.
EaseCurve CurveAt(int index) {
    return static_cast<EaseCurve>(index);
}

// The position in the table is the numeric enum value, so the order matters: InOutBackCurve stands
// at 22, before InBackCurve at 23 and OutBackCurve at 24, unlike the in, out, in-out order of the
// other families.
TEST(BuiltInCurve, EachValueGivesTheClassNamedAfterIt) {
    const std::type_index expected[kCurveCount] = {
        typeid(LinearCurve),     typeid(InSineCurve),     typeid(OutSineCurve),      typeid(InOutSineCurve),
        typeid(InQuadCurve),     typeid(OutQuadCurve),    typeid(InOutQuadCurve),    typeid(InCubicCurve),
        typeid(OutCubicCurve),   typeid(InOutCubicCurve), typeid(InQuartCurve),      typeid(OutQuartCurve),
        typeid(InOutQuartCurve), typeid(InQuintCurve),    typeid(OutQuintCurve),     typeid(InOutQuintCurve),
        typeid(InExpoCurve),     typeid(OutExpoCurve),    typeid(InOutExpoCurve),    typeid(InCircCurve),
        typeid(OutCircCurve),    typeid(InOutCircCurve),  typeid(InOutBackCurve),    typeid(InBackCurve),
        typeid(OutBackCurve),    typeid(InBounceCurve),   typeid(OutBounceCurve),    typeid(InOutBounceCurve),
        typeid(InElasticCurve),  typeid(OutElasticCurve), typeid(InOutElasticCurve),
    };
    for (int i = 0; i < kCurveCount; ++i) {
        const ICurve& curve = BuiltInCurve::GetCurve(CurveAt(i));
        // Through a reference to a polymorphic type, typeid gives the class of the object itself
        // and not ICurve.
        EXPECT_EQ(std::type_index(typeid(curve)), expected[i]) << "value " << i;
        // A second lookup must return the same object: curves are shared instances, not built for
        // each call.
        EXPECT_EQ(&curve, &BuiltInCurve::GetCurve(CurveAt(i))) << "value " << i;
    }
    EXPECT_EQ(&BuiltInCurve::GetCurve(EaseCurve::OutBack), &OutBackCurve::Instance());
}

TEST(BuiltInCurve, RejectsValuesOutsideTheEnum) {
    // One past the last value, 30, and one below the first, so both sides of the range check are
    // run.
    for (int bad : {kCurveCount, -1}) {
        try {
            BuiltInCurve::GetCurve(CurveAt(bad));
            ADD_FAILURE() << "no error for " << bad;
        } catch (const std::invalid_argument& error) {
            const std::string message = error.what();
            // Only two fragments are looked for, the reason and the parameter name, so the rest of
            // the wording may change.
            EXPECT_NE(message.find("Invalid EaseCurve value"), std::string::npos) << message;
            EXPECT_NE(message.find("curveType"), std::string::npos) << message;
        }
    }
}

TEST(EaseCurves, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < kCurveCount; ++i) {
        EXPECT_NEAR(Eval(CurveAt(i), 0.0f), 0.0f, 1e-6f) << "value " << i;
        EXPECT_NEAR(Eval(CurveAt(i), 1.0f), 1.0f, 1e-6f) << "value " << i;
    }
}

// Exact equality, because an exponential does not reach its limit by itself: 2^(10x - 10) is still
// about 0.00098 at x = 0, so a true 0 has to come from a separate branch.
TEST(EaseCurves, GuardedEndsAreExact) {
    for (EaseCurve curve : {EaseCurve::InExpo, EaseCurve::OutExpo, EaseCurve::InOutExpo, EaseCurve::InElastic,
                            EaseCurve::OutElastic, EaseCurve::InOutElastic}) {
        EXPECT_EQ(Eval(curve, 0.0f), 0.0f) << static_cast<int>(curve);
        EXPECT_EQ(Eval(curve, 1.0f), 1.0f) << static_cast<int>(curve);
    }
    EXPECT_EQ(Eval(EaseCurve::InOutBack, 1.0f), 1.0f);
    // Just inside the guard the formula takes over: 2^(10x - 10) is about 2^-10 near 0.
    EXPECT_NEAR(Eval(EaseCurve::InExpo, 1e-6f), std::pow(2.0f, -10.0f), 1e-5f);
}

// A jump between neighbouring samples means a branch that does not meet its neighbour. The bound leaves room for
// the vertical tangents of the circular curves (a step of sqrt(2h)).
TEST(EaseCurves, EveryCurveIsContinuous) {
    // With h = 1/4000 the steepest circular step is sqrt(0.0005), about 0.0224, which fits under
    // 0.03. At 2000 steps it would be about 0.0316 and correct curves would fail, so change the
    // step count and the bound together.
    constexpr int kSteps = 4000;
    for (int i = 0; i < kCurveCount; ++i) {
        float previous = Eval(CurveAt(i), 0.0f);
        for (int s = 1; s <= kSteps; ++s) {
            const float x = static_cast<float>(s) / kSteps;
            const float value = Eval(CurveAt(i), x);
            // ASSERT leaves the test at the first jump, so the curves after it are not checked in
            // that run.
            ASSERT_LT(std::fabs(value - previous), 0.03f) << "value " << i << " at " << x;
            previous = value;
        }
    }
}

TEST(EaseCurves, ValuesAtTheirCharacteristicPoints) {
    struct Case {
        EaseCurve curve;
        float x;
        float expected;
    };
    // The largest float below 0.5 falls in the first-half branch, while 0.5 belongs to the second,
    // so a pair of cases tests both formulas at the seam.
    const float justBelowHalf = std::nextafter(0.5f, 0.0f);
    const float bounceBreak = 1.0f / 2.75f;
    // The values can be worked out by hand. InOutQuad gives 2 * 0.25^2 = 0.125 at 0.25, and InCirc
    // gives 1 - sqrt(1 - 0.36) = 0.2 at 0.6. OutBounce at 0.5 is in its second arc: 7.5625 * (0.5
    // - 1.5 / 2.75)^2 + 0.75 = 0.765625. InBack factors into x^2 * ((c1 + 1) * x - c1), so it
    // crosses zero at c1 / (c1 + 1), and its mirror OutBack crosses 1 at 1 / (c1 + 1).
    const Case cases[] = {
        {EaseCurve::Linear, 0.3f, 0.3f},
        {EaseCurve::InSine, 0.5f, 0.29289322f},
        {EaseCurve::OutSine, 0.5f, 0.70710677f},
        {EaseCurve::InOutSine, 0.5f, 0.5f},
        {EaseCurve::InOutSine, 0.25f, 0.14644661f},
        {EaseCurve::InQuad, 0.5f, 0.25f},
        {EaseCurve::OutQuad, 0.5f, 0.75f},
        {EaseCurve::InOutQuad, 0.25f, 0.125f},
        {EaseCurve::InOutQuad, 0.75f, 0.875f},
        {EaseCurve::InCubic, 0.5f, 0.125f},
        {EaseCurve::OutCubic, 0.5f, 0.875f},
        {EaseCurve::InOutCubic, 0.25f, 0.0625f},
        {EaseCurve::InOutCubic, 0.75f, 0.9375f},
        {EaseCurve::InQuart, 0.5f, 0.0625f},
        {EaseCurve::OutQuart, 0.5f, 0.9375f},
        {EaseCurve::InOutQuart, 0.25f, 0.03125f},
        {EaseCurve::InOutQuart, 0.75f, 0.96875f},
        {EaseCurve::InQuint, 0.5f, 0.03125f},
        {EaseCurve::OutQuint, 0.5f, 0.96875f},
        {EaseCurve::InOutQuint, 0.25f, 0.015625f},
        {EaseCurve::InOutQuint, 0.75f, 0.984375f},
        {EaseCurve::InExpo, 0.5f, 0.03125f},
        {EaseCurve::OutExpo, 0.5f, 0.96875f},
        {EaseCurve::InOutExpo, 0.25f, 0.015625f},
        {EaseCurve::InOutExpo, 0.5f, 0.5f},
        {EaseCurve::InOutExpo, 0.75f, 0.984375f},
        {EaseCurve::InCirc, 0.6f, 0.2f},
        {EaseCurve::OutCirc, 0.4f, 0.8f},
        {EaseCurve::InOutCirc, 0.25f, 0.066987298f},
        {EaseCurve::InOutCirc, 0.5f, 0.5f},
        {EaseCurve::InOutCirc, 0.75f, 0.9330127f},
        // The in-out back meets itself at the middle from both halves.
        {EaseCurve::InOutBack, 0.5f, 0.5f},
        {EaseCurve::InOutBack, justBelowHalf, 0.5f},
        {EaseCurve::InBack, InBackCurve::c1 / (InBackCurve::c1 + 1.0f), 0.0f},
        {EaseCurve::OutBack, 1.0f / (InBackCurve::c1 + 1.0f), 1.0f},
        // Both bounce branches touch 1 at the first breakpoint.
        {EaseCurve::OutBounce, bounceBreak, 1.0f},
        {EaseCurve::OutBounce, std::nextafter(bounceBreak, 0.0f), 1.0f},
        {EaseCurve::OutBounce, 0.5f, 0.765625f},
        {EaseCurve::OutBounce, 2.0f / 2.75f, 1.0f},
        {EaseCurve::OutBounce, 2.5f / 2.75f, 1.0f},
        {EaseCurve::InBounce, 0.5f, 1.0f - 0.765625f},
        {EaseCurve::InOutBounce, 0.25f, (1.0f - 0.765625f) / 2.0f},
        {EaseCurve::InOutBounce, 0.5f, 0.5f},
        {EaseCurve::InOutBounce, 0.75f, (1.0f + 0.765625f) / 2.0f},
        // Elastic crests and zero crossings of the sine.
        {EaseCurve::OutElastic, 0.1f, 1.25f},
        {EaseCurve::OutElastic, 0.075f, 1.0f},
        {EaseCurve::InElastic, 0.9f, -0.25f},
        {EaseCurve::InElastic, 0.925f, 0.0f},
        {EaseCurve::InOutElastic, 0.5f, 0.5f},
        {EaseCurve::InOutElastic, justBelowHalf, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Eval(c.curve, c.x), c.expected, 2e-6f) << "value " << static_cast<int>(c.curve) << " at " << c.x;
    }
}

// The extreme of a curve over a fine grid of [0, 1]: the maximum, or the minimum when `lowest`.
std::pair<float, float> Extreme(EaseCurve curve, bool lowest) {
    std::pair<float, float> best{0.0f, Eval(curve, 0.0f)};
    for (int s = 1; s <= 10000; ++s) {
        const float x = static_cast<float>(s) / 10000.0f;
        const float value = Eval(curve, x);
        // The comparison is strict, so the first of several equal samples wins, and a curve that
        // never passes its start value returns x = 0.
        if (lowest ? value < best.second : value > best.second) best = {x, value};
    }
    return best;
}

TEST(EaseCurves, BackCurvesOvershootByAboutATenth) {
    // OutBack is InBack turned about the centre, so its peak of 1.1 at 0.58 mirrors the dip of
    // -0.1 at 0.42.
    const auto [peakX, peak] = Extreme(EaseCurve::OutBack, false);
    EXPECT_NEAR(peak, 1.1f, 1e-3f);
    EXPECT_NEAR(peakX, 0.580f, 2e-3f);

    const auto [dipX, dip] = Extreme(EaseCurve::InBack, true);
    EXPECT_NEAR(dip, -0.1f, 1e-3f);
    EXPECT_NEAR(dipX, 0.420f, 2e-3f);
    // These two samples bracket the point where InBack leaves the negative range, c1 / (c1 + 1).
    EXPECT_LT(Eval(EaseCurve::InBack, 0.62f), 0.0f);
    EXPECT_GT(Eval(EaseCurve::InBack, 0.64f), 0.0f);
}

}  // namespace
}  // namespace ringmerge
