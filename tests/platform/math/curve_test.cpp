/*
 * Checks curves built from keys: the values and slopes at the keys, the ready-made shapes, what
 * happens outside the key range and how odd keys are treated. Each test builds its own curves and
 * samples them through evaluate, mostly at points whose result can be worked out by hand. Slopes
 * are measured from two nearby samples rather than read from the keys, so the tests see the
 * curve's actual shape.
 */
#include "platform/math/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

// Central difference over 0.001 on each side. Both samples must lie between the keys, or the
// wrapped or clamped part would distort the slope; that is why callers stay a little inside the
// ends.
float slopeAt(const AnimationCurve& curve, float time) {
    constexpr float h = 1e-3f;
    return (curve.evaluate(time + h) - curve.evaluate(time - h)) / (2 * h);
}

TEST(MathCurve, HermiteHitsTheKeysWithTheirTangents) {
    // A key reads time, value, incoming tangent, outgoing tangent. The curve sorts by time, so the
    // key given last ends up at index 1.
    const AnimationCurve curve({{0, 1, 0, 5}, {2, 3, -1, 0}, {1, 0, 0, 0}});  // inserted out of order
    ASSERT_EQ(curve.keyCount(), 3);
    EXPECT_EQ(curve.keys()[1].time, 1.0f);
    EXPECT_EQ(curve.evaluate(0), 1.0f);
    EXPECT_EQ(curve.evaluate(1), 0.0f);
    EXPECT_EQ(curve.evaluate(2), 3.0f);
    EXPECT_EQ(curve.duration(), 2.0f);

    const AnimationCurve shaped({{0, 1, 0, 5}, {2, 3, -1, 0}});
    // The first key leaves with slope 5 and the last is entered with slope -1, which shows which
    // tangent is used on which side.
    EXPECT_NEAR(slopeAt(shaped, 0.01f), 5.0f, 0.2f);
    EXPECT_NEAR(slopeAt(shaped, 1.99f), -1.0f, 0.2f);
}

TEST(MathCurve, Factories) {
    const AnimationCurve line = AnimationCurve::linear(1, 2, 3, 10);
    for (float t : {1.0f, 1.5f, 2.0f, 2.7f, 3.0f}) {
        // The line climbs 8 over 2 units of time, so 4 per unit starting from 2.
        EXPECT_NEAR(line.evaluate(t), 2 + 4 * (t - 1), 1e-5f) << t;
    }

    const AnimationCurve eased = AnimationCurve::easeInOut(0, 0, 2, 10);
    EXPECT_NEAR(eased.evaluate(1), 5.0f, 1e-5f);
    EXPECT_NEAR(slopeAt(eased, 0.001f), 0.0f, 0.1f);
    EXPECT_NEAR(slopeAt(eased, 1.999f), 0.0f, 0.1f);

    const AnimationCurve flat = AnimationCurve::constant(0, 4, 7);
    EXPECT_EQ(flat.evaluate(2.5f), 7.0f);
    EXPECT_EQ(flat.duration(), 4.0f);
}

TEST(MathCurve, WrapModesOutsideTheKeys) {
    struct Case {
        WrapMode mode;
        float time;
        float expected;
    };
    // A line from (0, 0) to (2, 10); times before 0 use the pre-wrap, after 2 the post-wrap.
    const std::vector<Case> cases = {
        {WrapMode::Clamp, -1.0f, 0.0f},   {WrapMode::Clamp, 3.0f, 10.0f},   {WrapMode::Loop, 3.0f, 5.0f},
        {WrapMode::Loop, -0.5f, 7.5f},    {WrapMode::Loop, 4.5f, 2.5f},     {WrapMode::PingPong, 2.5f, 7.5f},
        {WrapMode::PingPong, 3.5f, 2.5f}, {WrapMode::PingPong, 4.5f, 2.5f}, {WrapMode::PingPong, -0.5f, 2.5f},
    };
    // The line rises 5 per unit. Loop takes -0.5 to 1.5, giving 7.5; PingPong runs back from 2, so
    // 3.5 becomes 0.5, giving 2.5, and 4.5 is already on the next way up at 0.5.
    for (const Case& c : cases) {
        AnimationCurve curve = AnimationCurve::linear(0, 0, 2, 10);
        curve.preWrap = c.mode;
        curve.postWrap = c.mode;
        EXPECT_NEAR(curve.evaluate(c.time), c.expected, 1e-4f)
            << "mode " << static_cast<int>(c.mode) << " at " << c.time;
    }

    AnimationCurve mixed = AnimationCurve::linear(0, 0, 2, 10);
    mixed.postWrap = WrapMode::Loop;
    EXPECT_EQ(mixed.evaluate(-5), 0.0f);  // pre-wrap still clamps
}

TEST(MathCurve, DegenerateCurvesAndKeys) {
    AnimationCurve curve;
    EXPECT_EQ(curve.evaluate(3), 0.0f);
    EXPECT_EQ(curve.duration(), 0.0f);

    // addKey returns the index where the key ended up, or -1 when it refuses a time or value that
    // is not finite.
    EXPECT_EQ(curve.addKey(1, 4), 0);
    EXPECT_EQ(curve.evaluate(-10), 4.0f);
    EXPECT_EQ(curve.evaluate(10), 4.0f);

    EXPECT_EQ(curve.addKey(1, 6), 0);  // same time: replaces
    EXPECT_EQ(curve.keyCount(), 1);
    EXPECT_EQ(curve.evaluate(1), 6.0f);

    EXPECT_EQ(curve.addKey(NAN, 1), -1);
    EXPECT_EQ(curve.addKey(2, std::numeric_limits<float>::infinity()), -1);
    // An index out of range is ignored.
    curve.removeKey(5);
    EXPECT_EQ(curve.keyCount(), 1);

    curve.addKey(3, 8);
    curve.postWrap = WrapMode::Loop;
    EXPECT_TRUE(std::isfinite(curve.evaluate(std::numeric_limits<float>::infinity())));
    // A NaN time falls back to the value of the first key, which the replacement above set to 6.
    EXPECT_EQ(curve.evaluate(NAN), 6.0f);
}

TEST(MathCurve, InfiniteTangentHoldsUntilTheNextKey) {
    constexpr float kStep = std::numeric_limits<float>::infinity();
    // An infinite tangent on the segment turns off blending: the value stays at 1 up to the next
    // key and jumps to 2 exactly there.
    const AnimationCurve steps({{0, 1, 0, kStep}, {1, 2, kStep, 0}});
    EXPECT_EQ(steps.evaluate(0.5f), 1.0f);
    EXPECT_EQ(steps.evaluate(0.999f), 1.0f);
    EXPECT_EQ(steps.evaluate(1.0f), 2.0f);
}

}  // namespace
}  // namespace engine
