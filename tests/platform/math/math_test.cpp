// Rotations, vector helpers, scalar interpolation and smooth-damp.
#include "platform/math/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

std::string show(Vec3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

// Returns an AssertionResult so that a failing EXPECT_TRUE prints both vectors. The tolerance
// applies to the distance between the points, not to each component, and a NaN distance counts as
// a failure because the comparison is false.
testing::AssertionResult vecNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    if (distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << show(actual) << " is not within " << tolerance << " of " << show(expected);
}

// Same rotation (q and -q count as equal).
testing::AssertionResult sameRotation(Quat a, Quat b, float toleranceDegrees = 0.01f) {
    const float degrees = quatAngle(a, b);
    if (degrees <= toleranceDegrees) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "rotations differ by " << degrees << " degrees";
}

// Each Euler angle equal modulo 360.
testing::AssertionResult sameAngles(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    for (int i = 0; i < 3; ++i) {
        // deltaAngle wraps the difference, so 359.9999 and 0 count as close.
        if (std::fabs(deltaAngle(actual[i], expected[i])) > tolerance)
            return testing::AssertionFailure() << show(actual) << " is not " << show(expected);
    }
    return testing::AssertionSuccess();
}

// Four normally distributed numbers, normalized, spread evenly over all rotations. Callers seed
// the generator with a constant, so a failing sample comes back on the next run.
Quat randomRotation(std::mt19937& rng) {
    std::normal_distribution<float> gauss;
    return glm::normalize(Quat{gauss(rng), gauss(rng), gauss(rng), gauss(rng)});
}

// ---- Euler angles ----------------------------------------------------------------------------

TEST(MathEuler, ReadsBackInTheRangeZeroTo360) {
    struct Case {
        Vec3 in;
        Vec3 expected;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}},           {{30, 45, 60}, {30, 45, 60}}, {{-30, 0, 0}, {330, 0, 0}},
        {{10, -20, -10}, {10, 340, 350}}, {{0, 735, 0}, {0, 15, 0}},    {{80, 170, 300}, {80, 170, 300}},
        {{100, 0, 0}, {80, 180, 180}},  // past vertical reads as the equivalent tilt, turned round
        {{0, 180, 0}, {0, 180, 0}},
    };
    // Angles come back wrapped, so 735 reads as 735 - 720 = 15 and -10 as 350. A pitch of 100 lies
    // past vertical and reads as 80 with yaw and roll both turned by 180.
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.in));
        const Vec3 out = quatToEuler(eulerToQuat(c.in));
        EXPECT_TRUE(sameAngles(out, c.expected));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(out[i], 0.0f);
            // sameAngles treats 360 and 0 as equal, so the half-open range has to be checked
            // separately.
            EXPECT_LT(out[i], 360.0f);
        }
    }
}

TEST(MathEuler, AnyRotationRoundTrips) {
    std::mt19937 rng(1234);
    for (int i = 0; i < 500; ++i) {
        const Quat q = randomRotation(rng);
        // Compares the rotations and not the angles, since different angle triples can describe
        // the same rotation.
        EXPECT_TRUE(sameRotation(eulerToQuat(quatToEuler(q)), q)) << "sample " << i;
    }
}

TEST(MathEuler, StraightUpOrDownFoldsRollIntoYaw) {
    for (float x : {90.0f, -90.0f}) {
        // At a pitch of 90 or -90 degrees yaw and roll turn about the same axis, so only their
        // combination can be recovered. For yaw 30 and roll 50, pitch 90 reads back as yaw 30 - 50
        // = -20, that is 340, and pitch -90 as 30 + 50 = 80.
        for (Vec3 yz : {Vec3{0, 30, 0}, Vec3{0, 30, 50}, Vec3{0, -120, 200}}) {
            const Vec3 in{x, yz.y, yz.z};
            SCOPED_TRACE(show(in));
            const Vec3 out = quatToEuler(eulerToQuat(in));
            EXPECT_NEAR(std::fabs(deltaAngle(out.x, x)), 0.0f, 1e-2f);
            // Exactly zero: the roll is set, not computed, once the pitch is vertical.
            EXPECT_EQ(out.z, 0.0f);
            EXPECT_TRUE(sameRotation(eulerToQuat(out), eulerToQuat(in)));
        }
    }
}

// ---- Rotation conventions --------------------------------------------------------------------

TEST(MathRotation, EulerTurnsFollowTheWorldConventions) {
    struct Case {
        const char* what;
        Vec3 euler;
        Vec3 in;
        Vec3 expected;
    };
    const float s30 = std::sin(30 * kDeg2Rad), c30 = std::cos(30 * kDeg2Rad);
    const std::vector<Case> cases = {
        {"yaw 90 turns forward to the right", {0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        {"pitch 30 tilts forward down", {30, 0, 0}, {0, 0, 1}, {0, -s30, c30}},
        {"roll 90 turns right to up", {0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        // Order z, then x, then y: +x stays under the pitch, then the yaw takes it to -z.
        {"pitch applies before yaw", {90, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        // Roll first takes +x to +y, the pitch then tips it toward +z.
        {"roll applies before pitch", {90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In these cases +x is right, +y is up and +z is forward. Each row turns one axis, so a
        // wrong sign or a swapped order of the turns lands on a different axis.
        EXPECT_TRUE(vecNear(rotate(eulerToQuat(c.euler), c.in), c.expected));
    }
    EXPECT_TRUE(vecNear(rotate(angleAxis(90, {0, 1, 0}), {0, 0, 1}), {1, 0, 0}));
    // An axis of length zero has no direction to turn about, so the result is the identity.
    EXPECT_TRUE(sameRotation(angleAxis(45, {0, 0, 0}), Quat{1, 0, 0, 0}));
}

TEST(MathRotation, LookRotationPointsForwardWithUpKeptUp) {
    const std::vector<Vec3> directions = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {3, 2, -1}, {-1, -5, 0.5f}};
    for (Vec3 d : directions) {
        SCOPED_TRACE(show(d));
        const Quat q = lookRotation(d);
        // The direction need not have unit length; only where it points matters.
        EXPECT_TRUE(vecNear(rotate(q, {0, 0, 1}), glm::normalize(d)));
        EXPECT_NEAR(rotate(q, {1, 0, 0}).y, 0.0f, 1e-5f);  // right stays level
        EXPECT_GT(rotate(q, {0, 1, 0}).y, 0.0f);
    }
    std::mt19937 rng(99);
    for (int i = 0; i < 100; ++i) {
        const Quat q = randomRotation(rng);
        // Rebuilding a rotation from its own forward and up must give it back, which also covers
        // up vectors that are not the default one.
        EXPECT_TRUE(sameRotation(lookRotation(rotate(q, {0, 0, 1}), rotate(q, {0, 1, 0})), q));
    }
}

TEST(MathRotation, LookRotationDegenerateInputs) {
    // No direction to look in gives the identity instead of NaN.
    EXPECT_TRUE(sameRotation(lookRotation({0, 0, 0}), Quat{1, 0, 0, 0}));
    for (Vec3 d : {Vec3{0, 1, 0}, Vec3{0, -2, 0}}) {
        const Quat q = lookRotation(d);  // forward parallel to up
        EXPECT_TRUE(vecNear(rotate(q, {0, 0, 1}), glm::normalize(d)));
        // With forward parallel to up there is no level right vector to build from, so the result
        // falls back to the shortest turn from +z.
        EXPECT_TRUE(sameRotation(q, fromToRotation({0, 0, 1}, d)));
    }
    // With no usable up vector only the forward direction is checked; the roll is left open.
    EXPECT_TRUE(vecNear(rotate(lookRotation({1, 0, 0}, {0, 0, 0}), {0, 0, 1}), {1, 0, 0}));
}

TEST(MathRotation, FromToRotationMapsOneDirectionOntoTheOther) {
    const std::vector<std::pair<Vec3, Vec3>> pairs = {
        {{0, 0, 1}, {1, 0, 0}},  {{1, 2, 3}, {-2, 0, 1}}, {{0, 0, 1}, {0, 0, -1}},
        {{0, 1, 0}, {0, -3, 0}}, {{1, 1, 0}, {1, 1, 0}},
    };
    // The pairs include opposite directions, whose cross product is zero, so the turning axis
    // cannot come from it. Equal directions have the same problem but need no turn.
    for (auto [from, to] : pairs) {
        SCOPED_TRACE(show(from) + " -> " + show(to));
        const Quat q = fromToRotation(from, to);
        EXPECT_TRUE(vecNear(rotate(q, glm::normalize(from)), glm::normalize(to)));
        // The turn is exactly as large as the angle between the directions, so it adds no twist
        // about the target.
        EXPECT_NEAR(quatAngle(Quat{1, 0, 0, 0}, q), angle(from, to), 1e-2f);
    }
    EXPECT_TRUE(sameRotation(fromToRotation({0, 0, 0}, {1, 0, 0}), Quat{1, 0, 0, 0}));
}

TEST(MathRotation, SlerpTakesTheShortArcAndClamps) {
    const Quat start{1, 0, 0, 0};
    const Quat end = -angleAxis(90, {0, 1, 0});  // the same turn, stored with the opposite sign
    // q and -q are the same rotation, but their dot products with start have opposite signs.
    // Without flipping one end, the halfway point would be 135 degrees the other way round instead
    // of 45.
    EXPECT_TRUE(sameRotation(slerp(start, end, 0.5f), angleAxis(45, {0, 1, 0})));
    EXPECT_TRUE(sameRotation(slerp(start, end, 2.0f), end));
    EXPECT_TRUE(sameRotation(slerp(start, end, -1.0f), start));
    // The unclamped form goes on past the end: 1.5 x 90 = 135 degrees.
    EXPECT_TRUE(sameRotation(slerpUnclamped(start, end, 1.5f), angleAxis(135, {0, 1, 0})));
    EXPECT_NEAR(quatAngle(angleAxis(10, {1, 0, 0}), angleAxis(70, {1, 0, 0})), 60.0f, 1e-3f);
    // At 0.05 degrees the cosine of the half angle is within about 1e-7 of 1, close to the limit
    // of a float, so an angle taken from acos alone would miss this tolerance.
    EXPECT_NEAR(quatAngle(start, angleAxis(0.05f, {0, 0, 1})), 0.05f, 1e-4f);
}

TEST(MathRotation, RotateTowardsStepsAndLandsExactly) {
    const Quat from{1, 0, 0, 0};
    const Quat to = angleAxis(95, {0, 1, 0});
    Quat q = from;
    for (int step = 1; step <= 9; ++step) {
        q = rotateTowards(q, to, 10);
        // Nine steps of 10 degrees reach 90 of the 95, each measured from the start so that a
        // drift would add up and show.
        EXPECT_NEAR(quatAngle(from, q), 10.0f * step, 1e-2f);
    }
    q = rotateTowards(q, to, 10);
    // Only 5 degrees are left, less than a full step, so the target itself is returned. The
    // comparison is exact, which lets callers test for arrival with ==.
    EXPECT_EQ(q, to);
    EXPECT_TRUE(sameRotation(inverse(to) * to, from));
}

// ---- Vectors ---------------------------------------------------------------------------------

TEST(MathVector, AngleAndDirectionThresholds) {
    EXPECT_NEAR(angle({1, 0, 0}, {0, 3, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(angle({1, 0, 0}, {-2, 0, 0}), 180.0f, 1e-4f);
    EXPECT_EQ(angle({0, 0, 0}, {1, 0, 0}), 0.0f);
    EXPECT_EQ(angle({1e-8f, 0, 0}, {0, 1e-8f, 0}), 0.0f);            // |a||b| = 1e-16: too small to measure
    EXPECT_NEAR(angle({1e-7f, 0, 0}, {0, 1e-7f, 0}), 90.0f, 1e-3f);  // 1e-14 is still measured
    // The sign follows the third argument as the axis: turning from +z to +x about +y is positive,
    // the same sense as a positive yaw.
    EXPECT_NEAR(signedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(signedAngle({0, 0, 1}, {-1, 0, 0}, {0, 1, 0}), -90.0f, 1e-4f);

    // Vectors shorter than 1e-5 count as zero, and the result is then the zero vector instead of a
    // direction made from rounding noise. The two lines test just below and just above that limit.
    EXPECT_EQ(normalizeSafe({0.9e-5f, 0, 0}), Vec3(0, 0, 0));
    EXPECT_TRUE(vecNear(normalizeSafe({1.1e-5f, 0, 0}), {1, 0, 0}));
    EXPECT_TRUE(vecNear(normalizeSafe({0, 3, 4}), {0, 0.6f, 0.8f}));
    EXPECT_TRUE(isZero({0.99e-5f, 0, 0}));
    EXPECT_FALSE(isZero({1.01e-5f, 0, 0}));
}

TEST(MathVector, ProjectionAndClamping) {
    // The plane's normal need not have unit length. With a zero normal there is no plane, and the
    // vector comes back unchanged.
    EXPECT_TRUE(vecNear(projectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3}));
    EXPECT_TRUE(vecNear(projectOnPlane({1, 2, 3}, {0, 0, 0}), {1, 2, 3}));
    // A vector of length 5 limited to 2.5 is halved, which keeps its direction; a negative limit
    // gives zero and does not flip it.
    EXPECT_TRUE(vecNear(clampMagnitude({0, 3, 4}, 2.5f), {0, 1.5f, 2}));
    EXPECT_TRUE(vecNear(clampMagnitude({0, 3, 4}, 10), {0, 3, 4}));
    EXPECT_EQ(clampMagnitude({0, 3, 4}, -1), Vec3(0, 0, 0));
}

// ---- Scalars ---------------------------------------------------------------------------------

TEST(MathScalar, MoveTowardsLandsExactlyOnTarget) {
    float value = 0;
    // Three steps reach about 0.9. The fourth has less than 0.3 left to go and returns the target,
    // so the rounding of the earlier sums does not remain.
    for (int i = 0; i < 4; ++i) value = moveTowards(value, 1.0f, 0.3f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(moveTowards(5.0f, 2.0f, 1.0f), 4.0f);

    Vec3 point{0, 0, 0};
    const Vec3 target{0.3f, -1.7f, 2.9f};
    int steps = 0;
    // The loop ends by exact comparison, so it relies on the last step returning the target
    // itself; the limit of 100 keeps a near miss from looping forever.
    while (point != target && steps < 100) {
        point = moveTowards(point, target, 0.25f);
        ++steps;
    }
    EXPECT_EQ(point, target);
    EXPECT_EQ(steps, 14);  // 3.38 units at 0.25 a step

    float heading = 10;
    // The short way from 10 to 350 is 20 degrees down. Two steps cover 14, and the third has only
    // 6 left and returns 350 as given, not -10.
    for (int i = 0; i < 3; ++i) heading = moveTowardsAngle(heading, 350.0f, 7.0f);  // down through 0
    EXPECT_EQ(heading, 350.0f);
}

TEST(MathScalar, WrappingAndAngles) {
    struct Case {
        const char* what;
        float actual;
        float expected;
    };
    // deltaAngle takes the short way and gives a half turn as +180 for either sign. lerpAngle does
    // not wrap its result: half of the 20 degrees from 350 gives 360, not 0. smoothStep at 0.1 is
    // 10 x (3 x 0.01 - 2 x 0.001) = 0.28.
    const std::vector<Case> cases = {
        {"repeat", repeat(5.5f, 2), 1.5f},
        {"repeat negative", repeat(-0.5f, 2), 1.5f},
        {"repeat at length", repeat(2, 2), 0},
        {"repeat zero length", repeat(3, 0), 0},
        {"pingPong rising", pingPong(1.5f, 2), 1.5f},
        {"pingPong falling", pingPong(3, 2), 1},
        {"pingPong second round", pingPong(5, 2), 1},
        {"deltaAngle across zero", deltaAngle(10, 350), -20},
        {"deltaAngle back", deltaAngle(350, 10), 20},
        {"deltaAngle half turn", deltaAngle(0, 180), 180},
        {"deltaAngle minus half turn", deltaAngle(0, -180), 180},
        {"deltaAngle many turns", deltaAngle(0, 725), 5},
        {"lerpAngle across zero", lerpAngle(350, 10, 0.5f), 360},
        {"lerp clamps", lerp(2, 4, 1.5f), 4},
        {"lerpUnclamped extrapolates", lerpUnclamped(2, 4, 1.5f), 5},
        {"inverseLerp", inverseLerp(2, 4, 3.5f), 0.75f},
        {"inverseLerp empty range", inverseLerp(2, 2, 3), 0},
        {"smoothStep middle", smoothStep(0, 10, 0.5f), 5},
        {"smoothStep eases in", smoothStep(0, 10, 0.1f), 0.28f},
        {"sign of zero", sign(0), 1},
        {"sign of negative", sign(-0.1f), -1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.actual, c.expected, 1e-5f) << c.what;
    }

    const Color mid = lerp(Color::black(), Color::white(), 0.25f);
    EXPECT_NEAR(mid.r, 0.25f, 1e-6f);
    // Colours clamp the blend factor like the scalar form, so 3 gives the end colour and nothing
    // brighter.
    EXPECT_EQ(lerp(Color::black(), Color::red(), 3.0f), Color::red());
    EXPECT_TRUE(approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(approximately(1.0f, 1.001f));
    EXPECT_TRUE(approximately(0.0f, 0.0f));
}

// ---- Smooth-damp -----------------------------------------------------------------------------

constexpr float kFrame = 1.0f / 60.0f;

TEST(MathSmoothDamp, ConvergesWithoutOvershoot) {
    float value = 0, velocity = 0, previous = 0;
    for (int frame = 1; frame <= 180; ++frame) {
        // velocity is passed by reference and carries the motion from one frame to the next, so
        // each value being damped needs its own variable.
        value = smoothDamp(value, 10.0f, velocity, 0.3f, kFrame);
        ASSERT_LE(value, 10.0f) << "frame " << frame;
        // The value may not fall back, either, so an oscillation below the target fails as well.
        ASSERT_GE(value, previous) << "frame " << frame;
        previous = value;
        // A critically damped spring has (1 + 2) e^-2, about 41%, of the way left after smoothTime.
        if (frame == 18) {
            // Frame 18 is 18/60 = 0.3 s, the smooth time given above. 3 x e^-2 is about 0.406, so
            // the value should be near 5.94.
            EXPECT_NEAR(value, 10.0f * (1 - 3 * std::exp(-2.0f)), 0.1f);
        }
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
}

TEST(MathSmoothDamp, CarriedVelocityMakesItFrameRateIndependent) {
    // Each run covers the same second, cut into a different number of frames.
    auto runFor1Second = [](int framesPerSecond) {
        float value = 0, velocity = 0;
        for (int i = 0; i < framesPerSecond; ++i)
            value = smoothDamp(value, 1.0f, velocity, 0.5f, 1.0f / framesPerSecond);
        return value;
    };
    EXPECT_NEAR(runFor1Second(30), runFor1Second(120), 0.01f);

    // Forgetting the velocity between frames would make it crawl.
    float value = 0;
    for (int i = 0; i < 60; ++i) {
        // Starting again from rest in each frame loses the speed already built up, so the value
        // falls well behind the run that keeps it.
        float freshVelocity = 0;
        value = smoothDamp(value, 1.0f, freshVelocity, 0.5f, kFrame);
    }
    EXPECT_LT(value, runFor1Second(60) - 0.1f);
}

TEST(MathSmoothDamp, StopsOnTheTargetWhenItWouldPassIt) {
    float velocity = 100;  // far more than needed to cover the distance this frame
    // At speed 100 a frame of 1/60 s could cover about 1.7 units, more than the 1 unit left. The
    // result is then the target exactly, and the velocity is cleared so that the next frame does
    // not carry on past it.
    EXPECT_EQ(smoothDamp(0.0f, 1.0f, velocity, 0.3f, kFrame), 1.0f);
    EXPECT_EQ(velocity, 0.0f);

    Vec3 velocity3{0, 0, 0};
    Vec3 point{0, 0, 0};
    const Vec3 target{3, 0, 4};
    float previousGap = distance(point, target);
    for (int frame = 0; frame < 300; ++frame) {
        point = smoothDamp(point, target, velocity3, 0.4f, kFrame);
        // The product is the remaining way measured along the line to the target, times its length
        // 5. It starts at 25 and shrinks to 0; a clearly negative value would mean the point has
        // gone past.
        ASSERT_LE(dot(target - point, target), 25.0f + 1e-3f);
        ASSERT_GE(dot(target - point, target), -1e-4f) << "passed the target at frame " << frame;
        ASSERT_LE(distance(point, target), previousGap + 1e-6f);
        previousGap = distance(point, target);
    }
    EXPECT_TRUE(vecNear(point, target, 1e-3f));

    Vec3 fast{0, 0, 500};
    // The vector form stops in the same way: 500/60 is about 8.3 units against a distance of 1, so
    // it lands on the target and clears the whole velocity.
    EXPECT_EQ(smoothDamp(Vec3{0, 0, 0}, Vec3{0, 0, 1}, fast, 0.3f, kFrame), Vec3(0, 0, 1));
    EXPECT_EQ(fast, Vec3(0, 0, 0));
}

TEST(MathSmoothDamp, MaxSpeedAndDegenerateSteps) {
    float value = 0, velocity = 0;
    // The last argument limits the speed. Without it the value would be close to 100 after two
    // seconds.
    for (int i = 0; i < 120; ++i) value = smoothDamp(value, 100.0f, velocity, 0.2f, kFrame, 2.0f);
    EXPECT_GT(value, 3.5f);
    EXPECT_LT(value, 4.2f);  // about 2 units a second for 2 seconds

    velocity = 3;
    EXPECT_EQ(smoothDamp(5.0f, 10.0f, velocity, 0.3f, 0.0f), 5.0f);  // no time passed
    velocity = NAN;
    // Combines a NaN velocity with a smooth time of zero. The velocity has to be repaired as well
    // as the result, since the caller passes it back in and a NaN would spoil every later frame.
    const float afterBadVelocity = smoothDamp(5.0f, 10.0f, velocity, 0.0f, kFrame);
    EXPECT_TRUE(std::isfinite(afterBadVelocity));
    EXPECT_TRUE(std::isfinite(velocity));
}

TEST(MathSmoothDamp, AngleTakesTheShortWayRound) {
    float heading = 350, velocity = 0;
    for (int i = 0; i < 180; ++i) {
        heading = smoothDampAngle(heading, 10.0f, velocity, 0.3f, kFrame);
        // The heading climbs from 350 to 370 and is not wrapped back to 10, so the final check
        // compares with deltaAngle. Going the long way round would drop below 350 at once.
        ASSERT_GE(heading, 350.0f);
        ASSERT_LE(heading, 370.0f);
    }
    EXPECT_NEAR(deltaAngle(heading, 10.0f), 0.0f, 1e-2f);
}

}  // namespace
}  // namespace engine
