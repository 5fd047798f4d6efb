/*
 * Paints the game's pictures in code and keeps them as textures. Positions and sizes are fractions
 * of the picture, with y pointing up, so a shape keeps its place whatever the pixel size. Each
 * topic starts from Card and lays shapes over it, later ones covering earlier ones, so the order
 * of the calls is part of the drawing. The public functions hold their results in function
 * statics: the first call paints, and later calls hand out the same textures.
 */
#include "minigames/floortopic/topic_pictures.h"

#include <cmath>

#include "platform/math/math.h"
#include "platform/render/texture.h"
#include "shell/interface/painter.h"

namespace Game1 {

namespace {

using engine::Color;
using engine::Vec2;

const Color kCard{0.99f, 0.97f, 0.91f, 1};
const Color kCardRim{0.55f, 0.45f, 0.36f, 1};

// A light card with a dark rim, the picture drawn on it.
Painter Card(Color rim = kCardRim, Color card = kCard) {
    // Starts fully clear, so the corners outside the rounded card stay transparent. The card is
    // inset 0.05 from the rim shape, and that band is what shows as the rim.
    Painter p(kTopicPictureSize, kTopicPictureSize);
    p.Fill({0, 0, 0, 0});
    p.RoundedRect({0.02f, 0.02f}, {0.98f, 0.98f}, 0.12f, rim);
    p.RoundedRect({0.07f, 0.07f}, {0.93f, 0.93f}, 0.09f, card);
    return p;
}

// Corner points around a centre, the first straight up and the rest counterclockwise. An inner
// radius above zero doubles the points and puts the odd ones on it, which makes a star; zero or
// less gives a plain polygon.
std::vector<Vec2> Regular(int corners, Vec2 centre, float outer, float inner) {
    std::vector<Vec2> points;
    const int n = inner > 0 ? corners * 2 : corners;
    for (int k = 0; k < n; ++k) {
        const float r = (inner > 0 && k % 2 == 1) ? inner : outer;
        // For a five-pointed star n is 10, so points lie 36 degrees apart: k = 0 is the outer tip
        // at 90, k = 1 the inner notch at 126.
        const float a = (90.0f + 360.0f * static_cast<float>(k) / static_cast<float>(n)) * engine::kDeg2Rad;
        points.emplace_back(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
    }
    return points;
}

std::shared_ptr<engine::Texture> Apple() {
    Painter p = Card();
    // Two overlapping discs make one wide body from x 0.16 to 0.84, with a dip at the top where
    // the stem stands.
    p.Circle({0.40f, 0.45f}, 0.24f, {0.86f, 0.1f, 0.12f, 1});
    p.Circle({0.60f, 0.45f}, 0.24f, {0.86f, 0.1f, 0.12f, 1});
    p.Circle({0.42f, 0.52f}, 0.07f, {1, 0.55f, 0.55f, 1});
    p.Line({0.5f, 0.66f}, {0.54f, 0.82f}, 0.045f, {0.42f, 0.25f, 0.1f, 1});
    p.Polygon({{0.55f, 0.74f}, {0.72f, 0.86f}, {0.78f, 0.76f}, {0.62f, 0.70f}}, {0.2f, 0.65f, 0.2f, 1});
    return p.ToTexture("Game1 Topic Apple");
}

std::shared_ptr<engine::Texture> Sun() {
    Painter p = Card();
    const Color ray{1.0f, 0.55f, 0.05f, 1};
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * 45.0f * engine::kDeg2Rad;
        // Rays run from radius 0.24 to 0.38, starting just outside the 0.2 disc so that they read
        // as separate strokes.
        p.Line({0.5f + 0.24f * std::cos(a), 0.5f + 0.24f * std::sin(a)},
               {0.5f + 0.38f * std::cos(a), 0.5f + 0.38f * std::sin(a)}, 0.06f, ray);
    }
    p.Circle({0.5f, 0.5f}, 0.2f, {1.0f, 0.82f, 0.05f, 1});
    return p.ToTexture("Game1 Topic Sun");
}

std::shared_ptr<engine::Texture> Fish() {
    Painter p = Card();
    const Color body{0.12f, 0.45f, 0.92f, 1};
    // The tail's tip at x 0.62 lies inside the body disc, which reaches 0.66, so the two join
    // without a gap.
    p.Polygon({{0.62f, 0.5f}, {0.86f, 0.7f}, {0.86f, 0.3f}}, body);
    p.Circle({0.42f, 0.5f}, 0.24f, body);
    p.Circle({0.33f, 0.56f}, 0.05f, {1, 1, 1, 1});
    p.Circle({0.32f, 0.56f}, 0.025f, {0.05f, 0.05f, 0.1f, 1});
    return p.ToTexture("Game1 Topic Fish");
}

std::shared_ptr<engine::Texture> Tree() {
    Painter p = Card();
    p.Rect({0.44f, 0.12f}, {0.56f, 0.34f}, {0.5f, 0.3f, 0.12f, 1});
    const Color leaves{0.1f, 0.58f, 0.18f, 1};
    // The upper tier's base at 0.52 lies below the lower tier's tip at 0.72; sharing one colour,
    // they merge into a single crown that also covers the top of the trunk.
    p.Polygon({{0.5f, 0.9f}, {0.78f, 0.52f}, {0.22f, 0.52f}}, leaves);
    p.Polygon({{0.5f, 0.72f}, {0.84f, 0.3f}, {0.16f, 0.3f}}, leaves);
    return p.ToTexture("Game1 Topic Tree");
}

std::shared_ptr<engine::Texture> Star() {
    Painter p = Card();
    p.Polygon(Regular(5, {0.5f, 0.48f}, 0.4f, 0.17f), {0.55f, 0.2f, 0.8f, 1});
    return p.ToTexture("Game1 Topic Star");
}

std::shared_ptr<engine::Texture> Heart() {
    Painter p = Card();
    const Color pink{0.96f, 0.3f, 0.58f, 1};
    p.Circle({0.37f, 0.6f}, 0.17f, pink);
    p.Circle({0.63f, 0.6f}, 0.17f, pink);
    // The triangle's top edge spans 0.21 to 0.79, almost the full 0.20 to 0.80 width of the two
    // discs, so the sides run down to the point without a step.
    p.Polygon({{0.21f, 0.56f}, {0.79f, 0.56f}, {0.5f, 0.16f}}, pink);
    return p.ToTexture("Game1 Topic Heart");
}

std::shared_ptr<engine::Texture> House() {
    Painter p = Card();
    p.Rect({0.24f, 0.14f}, {0.76f, 0.54f}, {1.0f, 0.6f, 0.16f, 1});
    p.Polygon({{0.5f, 0.88f}, {0.88f, 0.54f}, {0.12f, 0.54f}}, {0.7f, 0.16f, 0.1f, 1});
    // The door shares the wall's bottom edge and must come after the wall, which would otherwise
    // hide it.
    p.Rect({0.43f, 0.14f}, {0.57f, 0.38f}, {0.42f, 0.24f, 0.12f, 1});
    return p.ToTexture("Game1 Topic House");
}

std::shared_ptr<engine::Texture> Moon() {
    Painter p = Card(kCardRim, {0.16f, 0.2f, 0.42f, 1});
    p.Circle({0.5f, 0.5f}, 0.32f, {1.0f, 0.93f, 0.45f, 1});
    // This disc has the card's own colour and hides the upper right of the yellow one, leaving a
    // crescent. Change the card colour above and this one must change with it.
    p.Circle({0.64f, 0.6f}, 0.28f, {0.16f, 0.2f, 0.42f, 1});
    return p.ToTexture("Game1 Topic Moon");
}

}  // namespace

const std::vector<TopicPicture>& TopicPictures() {
    static const std::vector<TopicPicture> pictures = {
        {"Apple", Apple()}, {"Sun", Sun()},     {"Fish", Fish()},   {"Tree", Tree()},
        {"Star", Star()},   {"Heart", Heart()}, {"House", House()}, {"Moon", Moon()}};
    return pictures;
}

std::shared_ptr<engine::Texture> DefaultTopicPicture() {
    static const std::shared_ptr<engine::Texture> picture = [] {
        Painter p = Card({0.2f, 0.24f, 0.34f, 1}, {0.36f, 0.42f, 0.56f, 1});
        const Color mark{1, 1, 1, 1};
        // The hook of the "?": an arc over the top, then down to the middle.
        constexpr int kArcSteps = 9;
        for (int k = 0; k < kArcSteps; ++k) {
            // Nine straight strokes sweep clockwise from 160 to -40 degrees, about 22.2 each: the
            // first runs from 160 to 137.8. Each begins where the last ended, so the arc has no
            // gaps.
            const float a0 = (160.0f - 200.0f * static_cast<float>(k) / kArcSteps) * engine::kDeg2Rad;
            const float a1 = (160.0f - 200.0f * static_cast<float>(k + 1) / kArcSteps) * engine::kDeg2Rad;
            p.Line({0.5f + 0.17f * std::cos(a0), 0.64f + 0.17f * std::sin(a0)},
                   {0.5f + 0.17f * std::cos(a1), 0.64f + 0.17f * std::sin(a1)}, 0.09f, mark);
        }
        // Picks up at the arc's end, -40 degrees or about (0.63, 0.53), and slants down to the
        // centre line above the dot.
        p.Line({0.5f + 0.17f * std::cos(-40.0f * engine::kDeg2Rad),
                0.64f + 0.17f * std::sin(-40.0f * engine::kDeg2Rad)},
               {0.5f, 0.4f}, 0.09f, mark);
        p.Circle({0.5f, 0.22f}, 0.065f, mark);
        return p.ToTexture("Game1 Topic Default");
    }();
    return picture;
}

std::shared_ptr<engine::Texture> PlayerMarkerPicture() {
    static const std::shared_ptr<engine::Texture> picture = [] {
        Painter p(96, 96);
        p.Fill({0, 0, 0, 0});
        const Color edge{0.1f, 0.2f, 0.1f, 1};
        const Color fill{0.35f, 1.0f, 0.45f, 1};
        // Each shape is painted twice, larger in the dark edge colour and then smaller in green,
        // so the dark part left over forms the outline.
        p.Polygon({{0.5f, 0.04f}, {0.9f, 0.6f}, {0.1f, 0.6f}}, edge);
        p.Polygon({{0.5f, 0.14f}, {0.78f, 0.55f}, {0.22f, 0.55f}}, fill);
        p.Circle({0.5f, 0.76f}, 0.2f, edge);
        p.Circle({0.5f, 0.76f}, 0.13f, fill);
        return p.ToTexture("Game1 Player Marker");
    }();
    return picture;
}

}  // namespace Game1
