// The named eases and the default one.
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Ease, EachNameGivesItsCurve) {
    struct Case {
        Ease ease;
        float quarter;  // the curve's value at 0.25
        float threeQuarters;
    };
    // Each Out curve mirrors its In curve, Out(t) = 1 - In(1 - t): OutQuad at 0.25 is 1 - 0.5625 =
    // 0.4375.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.75f},
        {Ease::InSine, 0.0761205f, 0.6173166f},
        {Ease::OutSine, 0.3826834f, 0.9238795f},
        {Ease::InOutSine, 0.1464466f, 0.8535534f},
        {Ease::InQuad, 0.0625f, 0.5625f},
        {Ease::OutQuad, 0.4375f, 0.9375f},
        {Ease::InOutQuad, 0.125f, 0.875f},
        {Ease::InCubic, 0.015625f, 0.421875f},
        {Ease::OutCubic, 0.578125f, 0.984375f},
        {Ease::InOutCubic, 0.0625f, 0.9375f},
    };
    for (const Case& c : cases) {
        const EaseFunction f = EaseFunctionOf(c.ease);
        // A scoped enum does not convert to a number by itself, so failures show the cast value.
        const int name = static_cast<int>(c.ease);
        EXPECT_NEAR(f(0.0f), 0.0f, 1e-7f) << name;
        EXPECT_NEAR(f(0.25f), c.quarter, 1e-6f) << name;
        EXPECT_NEAR(f(0.75f), c.threeQuarters, 1e-6f) << name;
        EXPECT_NEAR(f(1.0f), 1.0f, 1e-6f) << name;
    }
    // Compares the functions themselves, not samples. Tween tests that set no ease rely on this
    // default, such as the move that expects 1.9 after a tenth of its way to 10.
    EXPECT_EQ(EaseFunctionOf(kDefaultEase), EaseFunctionOf(Ease::OutQuad));
}

}  // namespace
}  // namespace engine
