/*
 * Samples the easing functions through evaluate, both over the whole enum and at single points
 * with known results. The loops check what every ease must share: exact ends, clamping outside 0
 * to 1 and no jumps in between. The table and the overshoot checks then tell the individual shapes
 * apart, and the last test covers an ease value outside the enum and a NaN time.
 */
#include "platform/math/easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// The loops cast each integer between these two back to an Ease, so the enum has to stay
// contiguous with Linear first. An ease added after InOutBounce is not tested until kLastEase
// moves with it.
constexpr int kFirstEase = static_cast<int>(Ease::Linear);
constexpr int kLastEase = static_cast<int>(Ease::InOutBounce);

TEST(MathEasing, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int i = kFirstEase; i <= kLastEase; ++i) {
        const Ease ease = static_cast<Ease>(i);
        // Compared exactly, not within a tolerance: the end points have to be precisely 0 and 1,
        // and times outside the range take the value of the nearer end.
        EXPECT_EQ(evaluate(ease, 0.0f), 0.0f) << "ease " << i;
        EXPECT_EQ(evaluate(ease, 1.0f), 1.0f) << "ease " << i;
        EXPECT_EQ(evaluate(ease, -0.5f), 0.0f) << "ease " << i;
        EXPECT_EQ(evaluate(ease, 1.5f), 1.0f) << "ease " << i;
    }
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

// A wrong branch or constant in a piecewise ease shows up as a jump between neighbouring samples,
// including next to the clamped ends. (The circular eases are steepest: 0.032 in the last step.)
TEST(MathEasing, EveryEaseIsContinuous) {
    constexpr int kSamples = 2000;
    for (int i = kFirstEase; i <= kLastEase; ++i) {
        const Ease ease = static_cast<Ease>(i);
        float previous = evaluate(ease, 0.0f);
        for (int k = 1; k <= kSamples; ++k) {
            // Neighbouring samples lie 1/2000 apart. The limit of 0.05 leaves room above the
            // steepest regular step of 0.032 but is small enough to catch a break between two
            // pieces.
            const float value = evaluate(ease, static_cast<float>(k) / kSamples);
            ASSERT_LT(std::fabs(value - previous), 0.05f)
                << "ease " << i << " jumps at t = " << k << "/" << kSamples;
            previous = value;
        }
    }
}

TEST(MathEasing, KnownShapes) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::OutQuart, 0.5f, 0.9375f},    {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::OutSine, 1.0f / 3, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    // Some of the values can be checked by hand: OutSine at 1/3 is sin(30 degrees) = 0.5, InExpo
    // at 0.5 is 2^-5 = 0.03125, and InBounce mirrors OutBounce, 1 - 0.765625 = 0.234375.
    for (const Case& c : cases) {
        EXPECT_NEAR(evaluate(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease);
    }

    // Back and elastic eases may leave the range 0 to 1 between their ends, so callers cannot rely
    // on the result staying inside it.
    float lowestBack = 0, highestElastic = 0;
    for (int k = 0; k <= 100; ++k) {
        lowestBack = std::min(lowestBack, evaluate(Ease::InBack, k / 100.0f));
        highestElastic = std::max(highestElastic, evaluate(Ease::OutElastic, k / 100.0f));
    }
    EXPECT_NEAR(lowestBack, -0.1f, 0.01f);  // the back ease pulls back about 10 percent
    EXPECT_GT(highestElastic, 1.2f);
}

TEST(MathEasing, UnknownEaseFallsBackToLinear) {
    EXPECT_EQ(evaluate(static_cast<Ease>(999), 0.3f), 0.3f);
    // A NaN time gives the start value instead of passing NaN on to whatever is being eased.
    EXPECT_EQ(evaluate(Ease::OutQuad, NAN), 0.0f);
}

}  // namespace
}  // namespace engine
