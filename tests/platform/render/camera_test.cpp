#include "platform/render/camera.h"
#include "platform/render/gl_window.h"

#include <gtest/gtest.h>

#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "tests/support/harness.h"

namespace {

using engine::Camera;
using engine::Vec2;
using engine::Vec3;

void expectNear(Vec3 a, Vec3 b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

Camera* makeCamera(const char* name, float depth, bool mainTag = true) {
    auto* object = engine::GameObject::create(name);
    if (mainTag) object->setTag("MainCamera");
    auto* camera = object->addComponent<Camera>();
    camera->depth = depth;
    return camera;
}

struct ScreenCase {
    int width, height;
};

class CameraProjection : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CameraProjection, WorldToScreenFollowsTheLeftHandedWorldAndRoundTrips) {
    test::Harness h;
    h.engine().setScreenSize(GetParam().width, GetParam().height);
    const float w = static_cast<float>(GetParam().width), hgt = static_cast<float>(GetParam().height);
    Camera* camera = makeCamera("Camera", 0);

    // Straight ahead is the screen centre; +x is to the right and +y up on screen.
    const Vec3 ahead = camera->worldToScreenPoint({0, 0, 5});
    expectNear(ahead, {w / 2, hgt / 2, 5}, 1e-3f, "ahead");
    EXPECT_GT(camera->worldToScreenPoint({1, 0, 5}).x, w / 2);
    EXPECT_GT(camera->worldToScreenPoint({0, 1, 5}).y, hgt / 2);
    // The top edge of the view at distance d is d * tan(fov / 2) above the axis.
    const float top = 5 * std::tan(30 * engine::kDeg2Rad);
    EXPECT_NEAR(camera->worldToScreenPoint({0, top, 5}).y, hgt, 0.05f);

    // A turned and moved camera: points go to the screen and back.
    camera->transform()->setPosition({3, 2, -7});
    camera->transform()->setRotation(engine::eulerToQuat({20, -35, 5}));
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(2.5f, -1, 4), Vec3(-1, 3, 1)}) {
        const Vec3 screen = camera->worldToScreenPoint(p);
        EXPECT_GT(screen.z, 0) << "in front";
        expectNear(camera->screenToWorldPoint(screen), p, 1e-3f, "screen round trip");
        const engine::Ray ray = camera->screenPointToRay({screen.x, screen.y});
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The ray passes through the point.
        const float along = glm::dot(p - ray.origin, ray.direction);
        expectNear(ray.pointAt(along), p, 1e-3f, "ray through point");
    }
    const engine::Ray centre = camera->screenPointToRay({w / 2, hgt / 2});
    expectNear(centre.direction, camera->transform()->forward(), 1e-5f, "centre ray is forward");
    EXPECT_NEAR(glm::dot(centre.origin - camera->transform()->position(), centre.direction), camera->nearClip,
                1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraProjection,
                         ::testing::Values(ScreenCase{1080, 1920}, ScreenCase{1280, 720}));

TEST(CameraMain, HighestDepthThenLastActivatedTaggedCamera) {
    test::Harness h;
    EXPECT_EQ(Camera::main(), nullptr);

    Camera* low = makeCamera("Low", 0);
    Camera* high = makeCamera("High", 5);
    makeCamera("Untagged", 50, false);
    EXPECT_EQ(Camera::main(), high);

    high->gameObject()->setActive(false);
    EXPECT_EQ(Camera::main(), low) << "an inactive camera gives the main role back";
    high->gameObject()->setActive(true);
    EXPECT_EQ(Camera::main(), high);

    // On equal depth the one activated last wins.
    Camera* twin = makeCamera("Twin", 5);
    EXPECT_EQ(Camera::main(), twin);
    high->setEnabled(false);
    high->setEnabled(true);
    EXPECT_EQ(Camera::main(), high);

    engine::destroy(high->gameObject());
    engine::destroy(twin->gameObject());
    EXPECT_EQ(Camera::main(), low);
}

}  // namespace

namespace {

TEST(WindowPoints, CountFromTheBottomLeftInDrawablePixels) {
    struct Case {
        engine::Vec2 point, window, drawable, screen;
    };
    const Case cases[] = {
        {{0, 0}, {540, 960}, {540, 960}, {0, 960}},           // top-left corner
        {{540, 960}, {540, 960}, {540, 960}, {540, 0}},       // bottom-right corner
        {{100, 200}, {540, 960}, {1080, 1920}, {200, 1520}},  // a high-density screen: two pixels a point
        {{-30, 1000}, {540, 960}, {540, 960}, {0, 0}},        // dragged out of the window: on its edge
        {{5, 5}, {0, 0}, {10, 10}, {10, 0}},                  // a window of no size does not divide by zero
    };
    for (const Case& c : cases) {
        const engine::Vec2 s = engine::windowPointToScreen(c.point, c.window, c.drawable);
        EXPECT_EQ(s, c.screen) << c.point.x << ", " << c.point.y;
    }
}

}  // namespace
