/*
 * Checks SplinePath through its public calls, with each test building its own paths so that no
 * state carries over. The central rule is that t is a fraction of the path's length, so equal
 * steps in t must cover equal distances, both on a straight route and on a curved one measured by
 * summing short chords. The remaining tests cover the ends, values of t outside 0 to 1, edits
 * after construction, and point lists too short or malformed to form a curve.
 */
#include "platform/math/spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/math/math.h"

namespace engine {
namespace {

TEST(MathSpline, StraightRouteWithUnevenSpacingMovesAtAnEvenPace) {
    // The gaps are 1, 4, 1 and 6, so sharing t equally among segments would fail: t = 0.25 would
    // land on the second point, x = 1, instead of x = 3.
    const SplinePath path({{0, 0, 0}, {1, 0, 0}, {5, 0, 0}, {6, 0, 0}, {12, 0, 0}});
    EXPECT_NEAR(path.length(), 12.0f, 1e-3f);
    for (int k = 0; k <= 24; ++k) {
        const float t = k / 24.0f;
        const Vec3 p = path.pointAt(t);
        EXPECT_NEAR(p.x, 12.0f * t, 0.02f) << "t = " << t;
        EXPECT_NEAR(p.y, 0.0f, 1e-5f);
        EXPECT_NEAR(p.z, 0.0f, 1e-5f);
        EXPECT_NEAR(path.tangentAt(t).x, 1.0f, 1e-4f);
    }
}

// Distance travelled along the path between t0 and t1, measured in fine straight pieces.
float travelled(const SplinePath& path, float t0, float t1) {
    constexpr int kPieces = 50;
    float total = 0;
    for (int i = 0; i < kPieces; ++i) {
        // Chords cut across bends, so the sum can fall slightly short of the true arc; the pieces
        // must stay fine enough for the caller's 0.5% tolerance.
        total += distance(path.pointAt(t0 + (t1 - t0) * i / kPieces),
                          path.pointAt(t0 + (t1 - t0) * (i + 1) / kPieces));
    }
    return total;
}

TEST(MathSpline, EqualStepsCoverEqualDistancesOnACurvedRoute) {
    const std::vector<Vec3> points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 5}, {8, 0, 6}, {9, 0, 0}};
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        const SplinePath path(points, closed);
        constexpr int kSteps = 20;
        const float expected = path.length() / kSteps;
        for (int k = 0; k < kSteps; ++k) {
            EXPECT_NEAR(travelled(path, float(k) / kSteps, float(k + 1) / kSteps), expected,
                        expected * 0.005f)
                << "step " << k;
        }
    }
}

TEST(MathSpline, PassesThroughTheEndsAndClampsOutside) {
    const SplinePath open({{1, 2, 3}, {4, 0, 3}, {6, 1, -2}});
    EXPECT_EQ(open.pointAt(0), Vec3(1, 2, 3));
    EXPECT_NEAR(distance(open.pointAt(1), {6, 1, -2}), 0.0f, 1e-4f);
    EXPECT_EQ(open.pointAt(-0.5f), open.pointAt(0));
    EXPECT_EQ(open.pointAt(7.0f), open.pointAt(1));
    // NaN fails every ordered comparison, so it needs its own expectation beside the two clamped
    // values: it maps to the start.
    EXPECT_EQ(open.pointAt(NAN), open.pointAt(0));
    EXPECT_NEAR(glm::length(open.tangentAt(0.3f)), 1.0f, 1e-5f);
    // Leaving the first point, it heads toward the second.
    EXPECT_GT(dot(open.tangentAt(0), normalizeSafe(Vec3{4, 0, 3} - Vec3{1, 2, 3})), 0.9f);

    const SplinePath loop({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, true);
    EXPECT_NEAR(distance(loop.pointAt(0), loop.pointAt(1)), 0.0f, 1e-4f);
    EXPECT_GT(loop.length(), 15.0f);  // around the square, past its 16-unit perimeter's corners
    EXPECT_LT(loop.length(), 18.0f);
}

TEST(MathSpline, EditingPointsRebuildsTheLength) {
    SplinePath path({{0, 0, 0}, {2, 0, 0}});
    EXPECT_NEAR(path.length(), 2.0f, 1e-4f);
    path.addPoint({2, 0, 3});
    EXPECT_GT(path.length(), 5.0f);
    path.setPoint(2, {2, 0, 0});  // folds back onto the previous point
    EXPECT_NEAR(path.length(), 2.0f, 1e-4f);
    // With three points, index 9 is out of range and must change nothing, or the closed length
    // below would not be 2 + 2 = 4.
    path.setPoint(9, {1, 1, 1});
    path.setClosed(true);
    EXPECT_NEAR(path.length(), 4.0f, 1e-3f);  // there and back
}

TEST(MathSpline, TooFewOrBadPoints) {
    const SplinePath empty;
    EXPECT_EQ(empty.pointAt(0.5f), Vec3(0, 0, 0));
    EXPECT_EQ(empty.tangentAt(0.5f), Vec3(0, 0, 0));
    EXPECT_EQ(empty.length(), 0.0f);

    // The second path is closed but its points coincide, so it too has zero length and must still
    // return that point.
    for (const SplinePath& single : {SplinePath({{3, 4, 5}}), SplinePath({{3, 4, 5}, {3, 4, 5}}, true)}) {
        EXPECT_EQ(single.pointAt(0.7f), Vec3(3, 4, 5));
        EXPECT_EQ(single.length(), 0.0f);
    }

    const SplinePath withBadPoint({{0, 0, 0}, {NAN, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    // The NaN point is dropped but the repeated one is kept, leaving four of five.
    EXPECT_EQ(withBadPoint.pointCount(), 4);
    EXPECT_NEAR(withBadPoint.length(), 2.0f, 1e-4f);
    // The repeated point takes no share of t: a quarter of length 2 is x = 0.5.
    EXPECT_NEAR(withBadPoint.pointAt(0.25f).x, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace engine
