// Filled images: how much of the rectangle each fill method covers, and where.
#include <cmath>

#include "platform/render/ui_draw.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace engine;

// Checks filled images at two levels. The first test asks an image for its geometry in a fixed
// rectangle and compares area and bounds, with no canvas involved. The second puts an image on a
// canvas, steps one frame and reads the vertices and texture coordinates that reach the draw list,
// so canvas scale counts there as well.
class ImageDraw : public uitest::UiFixture {};

namespace {

// Left, bottom, width, height: it spans -100..100 by -50..50, so the radial fills turn about (0,
// 0).
const Rect kRect{-100, -50, 200, 100};

// Starts inside out, so the first point replaces both corners. With no points it stays that way
// and describes no real rectangle.
struct Bounds {
    Vec2 min{1e9f}, max{-1e9f};
};
Bounds boundsOf(const std::vector<Vec2>& points) {
    Bounds b;
    for (const Vec2& p : points) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

}  // namespace

TEST(ImageFill, EachMethodCoversItsShareFromItsOrigin) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
        float share;      // of the rectangle's area
        Bounds expected;  // of the covered part
    } cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, 0.5f, 0.5f, {{-100, -50}, {0, 50}}},
        {FillMethod::Horizontal, FillOrigin::Right, 0.25f, 0.25f, {{50, -50}, {100, 50}}},
        {FillMethod::Vertical, FillOrigin::Bottom, 0.3f, 0.3f, {{-100, -50}, {100, -20}}},
        {FillMethod::Vertical, FillOrigin::Top, 0.5f, 0.5f, {{-100, 0}, {100, 50}}},
        // Clockwise from the top: a quarter is the top-right quadrant of the rectangle.
        {FillMethod::Radial360, FillOrigin::Top, 0.25f, 0.25f, {{0, 0}, {100, 50}}},
        {FillMethod::Radial360, FillOrigin::Top, 0.5f, 0.5f, {{0, -50}, {100, 50}}},
        {FillMethod::Radial360, FillOrigin::Top, 0.75f, 0.75f, {{-100, -50}, {100, 50}}},
        // Out of range is clamped; NaN shows nothing.
        {FillMethod::Horizontal, FillOrigin::Left, 1.5f, 1.0f, {{-100, -50}, {100, 50}}},
        {FillMethod::Horizontal, FillOrigin::Left, -1.0f, 0.0f, {}},
        {FillMethod::Radial360, FillOrigin::Top, std::nanf(""), 0.0f, {}},
    };
    test::Harness h;
    GameObject* g = GameObject::create("Fill");
    auto* image = g->addComponent<Image>();
    image->type = ImageType::Filled;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " " << c.amount);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        const ImageGeometry geometry = image->geometry(kRect);
        // Area and bounds are both needed: three quarters of a radial fill already touches all
        // four sides, and only the area of 15000 out of 20000 tells it from a full one.
        EXPECT_NEAR(geometry.area(), c.share * 200 * 100, 1.0f);
        // An empty fill must produce no vertices at all. Its bounds would still be inside out, so
        // the comparison below is skipped.
        if (c.share == 0) {
            EXPECT_TRUE(geometry.positions.empty());
            continue;
        }
        const Bounds b = boundsOf(geometry.positions);
        EXPECT_NEAR(b.min.x, c.expected.min.x, 1e-3f);
        EXPECT_NEAR(b.min.y, c.expected.min.y, 1e-3f);
        EXPECT_NEAR(b.max.x, c.expected.max.x, 1e-3f);
        EXPECT_NEAR(b.max.y, c.expected.max.y, 1e-3f);
    }
    // Counter-clockwise, a quarter is the top-left quadrant.
    image->fillMethod = FillMethod::Radial360;
    // The origin is still Top from the last case. A clockwise quarter would have its left edge at
    // 0 instead of -100.
    image->fillClockwise = false;
    image->fillAmount = 0.25f;
    EXPECT_NEAR(boundsOf(image->geometry(kRect).positions).min.x, -100, 1e-3f);
}

TEST_F(ImageDraw, AHalfFilledBarIsDrawnOverHalfItsRectangleWithHalfItsTexture) {
    h.engine().setScreenSize(540, 960);
    GameObject* canvas = createCanvas("Canvas");
    RectTransform* bar = createRect("Bar", canvas->transform(), {0, 0}, {0, 0}, {1000, 100});
    auto* image = bar->gameObject()->addComponent<Image>();
    image->setTexture(Texture::solid(Color::green(), 4));
    image->type = ImageType::Filled;
    image->fillAmount = 0.5f;
    h.step(1);
    const UiDrawList& list = ui().drawList();
    // One quad as two triangles. The assertion stops the test here if nothing was drawn.
    ASSERT_EQ(list.vertices().size(), 6u);
    // Zero is a valid start because the bar begins at the screen's left edge, which makes its
    // largest x also its drawn width.
    float maxX = 0, maxU = 0;
    for (const auto& v : list.vertices()) {
        maxX = std::max(maxX, v.position.x);
        maxU = std::max(maxU, v.uv.x);
    }
    EXPECT_FLOAT_EQ(maxX, 250);  // 500 canvas units at half scale
    // The texture is cut off at the fill edge; squeezing all of it into the filled half would give
    // 1.
    EXPECT_FLOAT_EQ(maxU, 0.5f);
}

// A sliced image covers its whole rectangle, and every corner shows its part of the picture unscaled: the
// uv at each vertex is what the nearest sides' corners give at one texture pixel per two units, also when
// the rectangle is too small for the corners and they are cut where they meet.
TEST(ImageSliced, CornersKeepTheirScaleAtEverySize) {
    const Rect rects[] = {{-100, -50, 200, 100}, {0, 0, 12, 100}, {5, 5, 18, 18}, {0, 0, 7, 3}};
    test::Harness h;
    GameObject* g = GameObject::create("Sliced");
    auto* image = g->addComponent<Image>();
    image->setSlicedTexture(Texture::solid(Color::white(), 9), Vec4(4.5f), 0.5f);
    const float corner = 9;            // units: 4.5 pixels at half a pixel per unit
    const float uvPerUnit = 0.5f / 9;  // of the 9-pixel texture
    for (const Rect& rect : rects) {
        SCOPED_TRACE(testing::Message() << rect.width << " x " << rect.height);
        const ImageGeometry geometry = image->geometry(rect);
        EXPECT_NEAR(geometry.area(), rect.width * rect.height, 1e-2f);
        for (size_t i = 0; i < geometry.positions.size(); ++i) {
            const Vec2 p = geometry.positions[i], uv = geometry.uvs[i];
            for (int axis = 0; axis < 2; ++axis) {
                const float lo = p[axis] - rect.min()[axis], hi = rect.max()[axis] - p[axis];
                const bool fromLo = lo <= corner + 1e-4f && std::abs(uv[axis] - lo * uvPerUnit) < 1e-4f;
                const bool fromHi = hi <= corner + 1e-4f && std::abs(uv[axis] - (1 - hi * uvPerUnit)) < 1e-4f;
                EXPECT_TRUE(fromLo || fromHi) << "axis " << axis << " at " << p[axis] << ": uv " << uv[axis];
            }
        }
    }
    // Another picture shown whole is not cut by the old picture's slices.
    image->setTexture(Texture::solid(Color::white(), 2));
    EXPECT_EQ(image->type, ImageType::Simple);
}
