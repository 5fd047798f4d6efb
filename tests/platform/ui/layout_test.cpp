// Canvas scaling and anchored rectangles on screens of different sizes, and taps in canvas units landing
// on the element drawn there.
#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace engine;

class Layout : public uitest::UiFixture {};

namespace {

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

struct ScreenCase {
    int width, height;
    float scale;  // expected screen pixels per canvas unit (geometric mean of the two ratios)
};

class LayoutOnScreen : public uitest::UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

}  // namespace

TEST_P(LayoutOnScreen, ElementsStayAnchoredAndTapsInCanvasUnitsHitThem) {
    const ScreenCase sc = GetParam();
    h.engine().setScreenSize(sc.width, sc.height);
    GameObject* canvas = createCanvas("Canvas");
    const float s = canvas->getComponent<Canvas>()->scaleFactor();
    ASSERT_NEAR(s, sc.scale, 1e-4f);
    const Vec2 screen(static_cast<float>(sc.width), static_cast<float>(sc.height));

    // Bottom-left corner, pivot at its own bottom-left.
    RectTransform* corner = createRect("Corner", canvas->transform(), {0, 0}, {100, 50}, {200, 100});
    const auto c = corner->worldCorners();
    expectNear(c[0], Vec2(100, 50) * s, "bottom-left");
    expectNear(c[1], Vec2(100, 150) * s, "top-left");
    expectNear(c[2], Vec2(300, 150) * s, "top-right");
    expectNear(c[3], Vec2(300, 50) * s, "bottom-right");

    // Top-right corner: stays that far from the screen's top-right however wide the screen is.
    RectTransform* topRight = createRect("TopRight", canvas->transform(), {1, 1}, {-20, -30}, {100, 100});
    expectNear(topRight->worldCorners()[2], screen - Vec2(20, 30) * s, "top-right anchored");

    // A stretched panel with a margin, and a child centred in it.
    RectTransform* panel = createStretchedRect("Panel", canvas->transform());
    panel->sizeDelta = {-100, -100};
    RectTransform* inner = createRect("Inner", panel->transform(), {0.5f, 0.5f}, {0, 0}, {200, 200});
    expectNear(panel->worldCorners()[0], Vec2(50, 50) * s, "panel margin");
    expectNear(inner->screenCenter(), screen * 0.5f, "centred child");
    expectNear(inner->worldCorners()[0], screen * 0.5f - Vec2(100, 100) * s, "centred child corner");

    // Edges count as inside; a hair outside does not.
    EXPECT_TRUE(corner->contains(Vec2(100, 50) * s));
    EXPECT_TRUE(corner->contains(Vec2(300, 150) * s));
    EXPECT_FALSE(corner->contains(Vec2(300, 150) * s + Vec2(0.5f, 0)));

    // The engine's canvas mapping follows the root canvas, so a tap at a canvas point lands there.
    EXPECT_NEAR(h.engine().canvasToScreen({200, 100}).x, 200 * s, 1e-3f);
    int clicks = 0;
    corner->gameObject()->addComponent<Button>()->onClick.addListener([&] { ++clicks; });
    h.tap(Vec2{200, 100});
    EXPECT_EQ(clicks, 1);
    h.tap(std::string("Corner"));
    EXPECT_EQ(clicks, 2);
    h.tap(Vec2{350, 100});  // beside it
    EXPECT_EQ(clicks, 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutOnScreen,
                         ::testing::Values(ScreenCase{1080, 1920, 1.0f}, ScreenCase{540, 960, 0.5f},
                                           ScreenCase{800, 1000, 0.621130f}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(CanvasScale, MatchBlendsTheRatiosAndExpandFitsTheWholeReference) {
    const Vec2 ref{1080, 1920};
    EXPECT_NEAR(canvasScaleFactor({800, 1000}, ref, CanvasScaleMode::MatchWidthOrHeight, 0.0f), 800 / 1080.0f,
                1e-5f);
    EXPECT_NEAR(canvasScaleFactor({800, 1000}, ref, CanvasScaleMode::MatchWidthOrHeight, 1.0f),
                1000 / 1920.0f, 1e-5f);
    EXPECT_NEAR(canvasScaleFactor({800, 1000}, ref, CanvasScaleMode::Expand, 0.5f), 1000 / 1920.0f, 1e-5f);
    EXPECT_NEAR(canvasScaleFactor({1080, 2400}, ref, CanvasScaleMode::Expand, 0.5f), 1.0f, 1e-5f);
    // Sizes that cannot be scaled fall back to 1:1 instead of dividing by zero.
    EXPECT_EQ(canvasScaleFactor({0, 1920}, ref, CanvasScaleMode::MatchWidthOrHeight, 0.5f), 1.0f);
    EXPECT_EQ(canvasScaleFactor({1080, 1920}, {0, 0}, CanvasScaleMode::Expand, 0.5f), 1.0f);
}

TEST_F(Layout, TransformScaleAndRotationApplyAboutThePivot) {
    GameObject* canvas = createCanvas("Canvas");
    RectTransform* box = createRect("Box", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {200, 100});
    const Vec2 centre(540, 960);
    EXPECT_FALSE(box->contains(centre + Vec2(0, 80)));
    box->transform()->setLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(box->contains(centre + Vec2(0, 80)));
    EXPECT_FALSE(box->contains(centre + Vec2(80, 0)));
    // Counter-clockwise: the bottom-left corner swings to the bottom-right.
    expectNear(box->worldCorners()[0], centre + Vec2(50, -100), "rotated corner");

    box->transform()->setLocalEulerAngles({0, 0, 0});
    box->transform()->setLocalScale({2, 2, 1});
    expectNear(box->worldCorners()[2], centre + Vec2(200, 100), "scaled corner");
    box->transform()->setLocalScale({0, 0, 1});
    EXPECT_FALSE(box->contains(centre));  // scaled to nothing: never hit
}

TEST_F(Layout, SizeWithCurrentAnchorsKeepsStretchedAnchors) {
    GameObject* canvas = createCanvas("Canvas");
    RectTransform* bar = createRect("Bar", canvas->transform());
    bar->anchorMin = {0, 0.5f};
    bar->anchorMax = {1, 0.5f};
    bar->setSizeWithCurrentAnchors(RectAxis::Horizontal, 500);
    bar->setSizeWithCurrentAnchors(RectAxis::Vertical, 80);
    EXPECT_EQ(bar->sizeDelta, Vec2(-580, 80));
    EXPECT_EQ(bar->rect(), (Rect{-250, -40, 500, 80}));
    EXPECT_EQ(bar->anchorMin, Vec2(0, 0.5f));
}
