// A spline path in the scene moves with its object and holds its end beyond t = 1.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/spline_component.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "tests/support/harness.h"

using namespace engine;

TEST(SplineComponent, TheWorldPathMovesTurnsAndScalesWithItsObject) {
    test::Harness h;
    auto* g = GameObject::create("HitSpline");
    auto* spline = g->addComponent<SplineComponent>();
    spline->path = SplinePath({{0, 0, 0}, {0, 1, 2}, {0, 0, 4}});
    // The object still has its default transform, so world and local points agree here.
    const Vec3 localEnd = spline->worldPointAt(1.0f);
    EXPECT_NEAR(distance(localEnd, Vec3(0, 0, 4)), 0, 1e-4);

    g->transform()->setPosition({10, 0, 0});
    g->transform()->setEulerAngles({0, 90, 0});  // forward (+z) turns to +x
    g->transform()->setLocalScale(Vec3(2));
    EXPECT_NEAR(distance(spline->worldPointAt(0.0f), Vec3(10, 0, 0)), 0, 1e-4);
    // Scale comes first, then the turn, then the move: the end (0, 0, 4) grows to (0, 0, 8), turns
    // to (8, 0, 0) and lands at (18, 0, 0).
    EXPECT_NEAR(distance(spline->worldPointAt(1.0f), Vec3(18, 0, 0)), 0, 1e-3);
    EXPECT_NEAR(distance(spline->worldPointAt(1.7f), spline->worldPointAt(1.0f)), 0, 1e-6)
        << "t > 1 holds the end";
    // Below 0 the path holds its start in the same way.
    EXPECT_NEAR(distance(spline->worldPointAt(-0.5f), spline->worldPointAt(0.0f)), 0, 1e-6);
    EXPECT_NEAR(spline->worldLength(), 2 * spline->path.length(), 0.02f);
    // The path is still coming down from its middle point near the end, so the tangent only has to
    // lean clearly toward +x.
    EXPECT_GT(dot(spline->worldTangentAt(0.99f), Vec3(1, 0, 0)), 0.5f);
}
