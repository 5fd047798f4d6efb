/*
 * Draws the game's pictures in code: the card faces, the lid and a rounded white panel. Shapes are
 * signed distance functions; a Canvas turns each into pixel coverage, blends it over what is
 * already there and finally converts the result to an 8-bit texture. Paint order is therefore
 * layer order, and an outline has to be painted before the shape it surrounds. Card faces and lid
 * are drawn on first use and kept, while the panel is drawn anew on each call because its width
 * depends on the requested aspect.
 */
#include "minigames/arcade/matchtwo/pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/texture.h"

namespace {

using engine::Color;
using engine::Vec2;

// A shape as a signed distance: negative inside, in picture units (the card spans -1 .. 1, y up).
using Shape = std::function<float(Vec2)>;

constexpr int kSamples = 4;             // per pixel and axis, for smooth edges
constexpr float kCardHalf = 0.94f;      // the card's half size
constexpr float kCardCorner = 0.22f;    // its corner radius
constexpr float kCardBorder = 0.05f;    // width of its rim
constexpr float kShapeOutline = 0.06f;  // width of the darker rim around each shape
const Color kCard{0.99f, 0.97f, 0.92f, 1};
const Color kCardRim{0.78f, 0.74f, 0.66f, 1};

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float Circle(Vec2 p, Vec2 centre, float radius) {
    return Length(p - centre) - radius;
}

float RoundedBox(Vec2 p, Vec2 half, float corner) {
    // `q` measures from a box shrunk by the corner radius; subtracting the radius at the end grows
    // it back with round corners. For half size 0.55 and corner 0.08, the point (0.75, 0) gives q
    // = (0.28, -0.47), so 0.28 + 0 - 0.08 = 0.20, its distance from the side. The min term
    // supplies the negative values inside.
    const Vec2 q = glm::abs(p) - half + Vec2(corner);
    return Length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

float Polygon(const std::vector<Vec2>& v, Vec2 p) {
    // Keeps the smallest squared distance to an edge, so that a single square root at the end is
    // enough. Needs at least one corner, and neighbouring corners must differ, since the edge's
    // squared length is a divisor below.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    // `j` trails `i` by one and starts at the last corner, which closes the outline.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        // `b` runs to the point from the nearest place on the edge; the clamp keeps that place
        // between the two corners.
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // Flips the sign for each edge that crosses the point's height on one particular side of
        // it. An odd number of flips means inside, whichever way round the corners are listed.
        // Testing one end with >= and the other with < counts a corner shared by two edges once,
        // not twice.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

std::vector<Vec2> Regular(int corners, float radius, float turnDegrees) {
    std::vector<Vec2> points;
    for (int k = 0; k < corners; ++k) {
        // 90 degrees puts the first corner at the top. The hexagon's turn of 30 moves its corners
        // to 120, 180, 240 and so on, which gives it a flat top.
        const float a = (90.0f + turnDegrees + 360.0f * k / corners) * engine::kDeg2Rad;
        points.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    return points;
}

std::vector<Vec2> Star(int points, float outer, float inner) {
    std::vector<Vec2> out;
    for (int k = 0; k < points * 2; ++k) {
        // Even steps are tips and odd ones notches: five points make ten corners, 36 degrees
        // apart, beginning with a tip at the top.
        const float r = k % 2 == 0 ? outer : inner;
        const float a = (90.0f + 180.0f * k / points) * engine::kDeg2Rad;
        out.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return out;
}

struct Picture {
    const char* name;
    Color color;
    Shape shape;
};

std::vector<Picture> Catalogue() {
    // The lambdas below capture these corner lists by value, so the shapes remain usable after
    // this function has returned.
    const auto triangle = Regular(3, 0.72f, 0);
    const auto star = Star(5, 0.74f, 0.32f);
    const auto diamond = std::vector<Vec2>{{0, 0.74f}, {0.5f, 0}, {0, -0.74f}, {-0.5f, 0}};
    const auto hexagon = Regular(6, 0.64f, 30);
    const auto arrow = std::vector<Vec2>{{0, 0.72f},      {0.56f, 0.12f}, {0.2f, 0.12f},  {0.2f, -0.66f},
                                         {-0.2f, -0.66f}, {-0.2f, 0.12f}, {-0.56f, 0.12f}};
    const auto bolt = std::vector<Vec2>{{0.12f, 0.76f},   {-0.42f, -0.06f}, {-0.04f, -0.06f},
                                        {-0.16f, -0.76f}, {0.42f, 0.1f},    {0.04f, 0.1f}};
    const auto heartTip = std::vector<Vec2>{{-0.6f, 0.08f}, {0.6f, 0.08f}, {0, -0.66f}};
    const auto dropTip = std::vector<Vec2>{{-0.34f, -0.05f}, {0, 0.74f}, {0.34f, -0.05f}};
    return {
        {"Circle",
         {0.90f, 0.16f, 0.16f, 1},
         [](Vec2 p) {
             return Circle(p, {0, 0}, 0.62f);
         }},
        {"Square",
         {0.16f, 0.38f, 0.95f, 1},
         [](Vec2 p) {
             return RoundedBox(p, {0.55f, 0.55f}, 0.08f);
         }},
        {"Triangle",
         {0.12f, 0.68f, 0.26f, 1},
         [triangle](Vec2 p) { return Polygon(triangle, p - Vec2(0, -0.1f)); }},
        {"Star", {1.00f, 0.78f, 0.05f, 1}, [star](Vec2 p) { return Polygon(star, p - Vec2(0, -0.04f)); }},
        {"Heart",
         {1.00f, 0.42f, 0.70f, 1},
         [heartTip](Vec2 p) {
             // The smallest distance joins shapes: a point belongs to the heart if it lies in
             // either circle or in the tip. Taking min or max of distances keeps the property
             // Paint relies on, that the value changes by no more than the step.
             return std::min(
                 {Circle(p, {-0.3f, 0.22f}, 0.34f), Circle(p, {0.3f, 0.22f}, 0.34f), Polygon(heartTip, p)});
         }},
        {"Diamond", {0.05f, 0.78f, 0.86f, 1}, [diamond](Vec2 p) { return Polygon(diamond, p); }},
        {"Cross",
         {1.00f, 0.50f, 0.05f, 1},
         [](Vec2 p) {
             return std::min(RoundedBox(p, {0.64f, 0.2f}, 0.06f), RoundedBox(p, {0.2f, 0.64f}, 0.06f));
         }},
        {"Ring", {0.58f, 0.22f, 0.82f, 1}, [](Vec2 p) { return std::abs(Length(p) - 0.5f) - 0.16f; }},
        {"Hexagon", {0.55f, 0.34f, 0.16f, 1}, [hexagon](Vec2 p) { return Polygon(hexagon, p); }},
        {"Moon",
         {0.16f, 0.20f, 0.52f, 1},
         [](Vec2 p) {
             // max with a negated distance cuts a shape away: what remains is inside the first
             // circle and outside the second.
             return std::max(Circle(p, {0, 0}, 0.62f), -Circle(p, {0.34f, 0.2f}, 0.5f));
         }},
        {"Arrow", {0.55f, 0.82f, 0.08f, 1}, [arrow](Vec2 p) { return Polygon(arrow, p); }},
        {"Bolt", {0.30f, 0.30f, 0.34f, 1}, [bolt](Vec2 p) { return Polygon(bolt, p); }},
        {"Clover",
         {0.86f, 0.10f, 0.58f, 1},
         [](Vec2 p) {
             return std::min({Circle(p, {0, 0.3f}, 0.28f), Circle(p, {0.3f, 0}, 0.28f),
                              Circle(p, {0, -0.3f}, 0.28f), Circle(p, {-0.3f, 0}, 0.28f)});
         }},
        {"Drop",
         {0.00f, 0.52f, 0.50f, 1},
         [dropTip](Vec2 p) {
             return std::min(Circle(p, {0, -0.22f}, 0.4f), Polygon(dropTip, p));
         }},
    };
}

Color Darker(Color c) {
    return {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1};
}

// Paints layers of (shape, colour) over each other, each with supersampled coverage.
class Canvas {
  public:
    explicit Canvas(int size) : Canvas(size, size) {}
    // Units: y from -1 (bottom) to 1 (top), x from -width / height to width / height.
    Canvas(int width, int height)
        : width_(width), height_(height), rgba_(static_cast<size_t>(width * height) * 4, 0.0f) {}

    // Paints `color` where the shape's distance is below `grow`. The distances change by at most their
    // step, so a pixel whose centre lies further than half its diagonal from the edge is wholly in or out,
    // and only the pixels along the edge are sampled finely.
    void Paint(const Shape& shape, Color color, float grow = 0) {
        // A pixel is 2 / height_ units wide, so half its diagonal is sqrt(2) / height_, about
        // 0.022 at a height of 64.
        const float halfDiagonal = std::sqrt(2.0f) / height_;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                // Subtracting `grow` moves the edge outward by that many picture units, which is
                // how the outline is made from the same shape.
                const float centre = shape(Centre(x, y)) - grow;
                if (centre > halfDiagonal) continue;
                if (centre < -halfDiagonal) {
                    Blend(x, y, color, 1);
                    continue;
                }
                int inside = 0;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx)
                        if (shape(At(x, y, sx, sy)) < grow) ++inside;
                // With 4 x 4 samples, 4 hits give a coverage of 0.25.
                if (inside) Blend(x, y, color, static_cast<float>(inside) / (kSamples * kSamples));
            }
        }
    }

    std::shared_ptr<engine::Texture> ToTexture(std::string name) const {
        std::vector<uint8_t> bytes(rgba_.size());
        for (size_t i = 0; i < rgba_.size(); ++i)
            bytes[i] = static_cast<uint8_t>(std::lround(std::clamp(rgba_[i], 0.0f, 1.0f) * 255.0f));
        auto texture = engine::Texture::fromPixels(width_, height_, std::move(bytes));
        texture->name = std::move(name);
        return texture;
    }

  private:
    Vec2 Centre(int x, int y) const {
        // Both axes are divided by the height, so shapes keep their proportions on a wide canvas.
        // At 128 x 64, x runs from -2 to 2 and the first centre lies at 1/64 - 2, about -1.98.
        return {(x + 0.5f) / height_ * 2 - static_cast<float>(width_) / height_,
                1 - (y + 0.5f) / height_ * 2};
    }
    // Sample (sx, sy) of pixel (x, y) in picture units; pixel rows run from the top.
    Vec2 At(int x, int y, int sx, int sy) const {
        // The samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel, evenly placed around its centre.
        const float u = (x + (sx + 0.5f) / kSamples) / height_;
        const float v = (y + (sy + 0.5f) / kSamples) / height_;
        return {u * 2 - static_cast<float>(width_) / height_, 1 - v * 2};
    }

    void Blend(int x, int y, Color c, float coverage) {
        float* px = &rgba_[static_cast<size_t>(y * width_ + x) * 4];
        const float a = c.a * coverage;
        const float outA = a + px[3] * (1 - a);
        // Nothing painted on an empty pixel; this also avoids dividing by zero below.
        if (outA <= 0) return;
        const float src[3] = {c.r, c.g, c.b};
        // Colours are stored unmultiplied by alpha, hence the division. A quarter-covered pixel on
        // an empty canvas keeps the full colour with alpha 0.25, so edges against transparency do
        // not darken.
        for (int i = 0; i < 3; ++i) px[i] = (src[i] * a + px[i] * px[3] * (1 - a)) / outA;
        px[3] = outA;
    }

    int width_, height_;
    std::vector<float> rgba_;
};

void PaintCard(Canvas& canvas, Color card, Color rim) {
    canvas.Paint([](Vec2 p) { return RoundedBox(p, {kCardHalf, kCardHalf}, kCardCorner); }, rim);
    const float inner = kCardHalf - kCardBorder;
    // Size and corner radius shrink by the same 0.05, to 0.89 and 0.17, which keeps the rim
    // equally wide around the corners.
    canvas.Paint([inner](Vec2 p) { return RoundedBox(p, {inner, inner}, kCardCorner - kCardBorder); }, card);
}

std::vector<std::shared_ptr<engine::Texture>> DrawPictures() {
    std::vector<std::shared_ptr<engine::Texture>> out;
    for (const Picture& picture : Catalogue()) {
        Canvas canvas(kMatchTwoPictureSize);
        PaintCard(canvas, kCard, kCardRim);
        // The darker copy reaches 0.06 beyond the shape; the plain one then covers all but that
        // rim.
        canvas.Paint(picture.shape, Darker(picture.color), kShapeOutline);
        canvas.Paint(picture.shape, picture.color);
        out.push_back(canvas.ToTexture(std::string("MatchTwo ") + picture.name));
    }
    return out;
}

}  // namespace

const std::vector<std::shared_ptr<engine::Texture>>& MatchTwoPictures() {
    // A function-local static is built once, on the first call, so the returned reference stays
    // valid for later callers.
    static const std::vector<std::shared_ptr<engine::Texture>> pictures = DrawPictures();
    return pictures;
}

std::shared_ptr<engine::Texture> MatchTwoLidPicture() {
    static const std::shared_ptr<engine::Texture> lid = [] {
        const Color back{0.16f, 0.56f, 0.78f, 1}, rim{0.96f, 0.96f, 1.0f, 1}, mark{1, 1, 1, 1};
        Canvas canvas(kMatchTwoPictureSize);
        canvas.Paint([](Vec2 p) { return RoundedBox(p, {1, 1}, kCardCorner); }, rim);
        canvas.Paint([](Vec2 p) { return RoundedBox(p, {0.86f, 0.86f}, kCardCorner - 0.08f); }, back);
        // The question mark: an open arc, a short stem and a dot.
        canvas.Paint(
            [](Vec2 p) {
                const Vec2 c{0, 0.26f};
                // A ring of radius 0.26 and half thickness 0.1. Its lowest point is at y = 0,
                // where the stem's top edge also lies, so the two join.
                const float arc = std::abs(Length(p - c) - 0.26f) - 0.1f;
                const bool openSide = p.y < c.y && p.x < 0.1f;  // the arc is left open at the lower left
                const float stem = RoundedBox(p - Vec2(0, -0.16f), {0.1f, 0.16f}, 0.05f);
                // 1.0 counts as outside, so only the stem can be painted in the part cut out of
                // the ring.
                return std::min(openSide ? 1.0f : arc, stem);
            },
            mark);
        canvas.Paint([](Vec2 p) { return Circle(p, {0, -0.52f}, 0.12f); }, mark);
        return canvas.ToTexture("MatchTwo Lid");
    }();
    return lid;
}

std::shared_ptr<engine::Texture> MatchTwoPanelPicture(float aspect) {
    constexpr int kHeight = 64;
    // An aspect below 1 still gives a square of 64 x 64; an aspect of 3 gives 192 x 64 and a half
    // width of 3.
    const int width = std::max(kHeight, static_cast<int>(std::lround(kHeight * aspect)));
    const float halfWidth = static_cast<float>(width) / kHeight;
    Canvas canvas(width, kHeight);
    canvas.Paint(
        [halfWidth](Vec2 p) {
            // The margin of 0.04 is a little over one pixel (2 / 64 = 0.031), leaving room for the
            // smoothed edge inside the texture. A corner of 0.9 against a half height of 0.96
            // makes the ends almost semicircular.
            return RoundedBox(p, {halfWidth - 0.04f, 0.96f}, 0.9f);
        },
        Color::white());
    return canvas.ToTexture("MatchTwo Panel");
}
