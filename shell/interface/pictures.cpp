/*
 * Draws the shell's icons, emblems and panel backgrounds as pixels at run time. Painter functions
 * place shapes on a square canvas whose coordinates run from 0 to 1 with y upward, later shapes
 * covering earlier ones, and Draw turns the result into a named texture. GameEmblem picks a
 * painter by scene name and keeps each texture in a map; the fixed icons keep theirs in a
 * function-local static, made on the first call. ShowRoundedPanel and Gradient compute their
 * pixels themselves: panel textures are kept by corner radius, while Gradient builds a new one per
 * call.
 */
#include "shell/interface/pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "shell/interface/painter.h"

using engine::Color;
using engine::Vec2;

namespace pictures {
namespace {

constexpr int kIcon = 128;  // pixels of an emblem or icon

constexpr Color kInk{0.16f, 0.17f, 0.22f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGold{1.0f, 0.80f, 0.15f, 1};
constexpr Color kRed{0.93f, 0.26f, 0.24f, 1};
constexpr Color kGreen{0.20f, 0.78f, 0.35f, 1};
constexpr Color kYellow{1.0f, 0.86f, 0.20f, 1};
constexpr Color kSky{0.55f, 0.85f, 1.0f, 1};
constexpr Color kBrown{0.62f, 0.42f, 0.24f, 1};

// Returns the ten corners of a five-pointed star in steps of 36 degrees, starting straight up.
// Even corners lie at the outer radius and odd ones at the inner: corner 0 is the top tip at 90
// degrees, corner 1 a notch at 126.
std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = 3.14159265f / 2 + static_cast<float>(i) * 3.14159265f / 5;
        const float r = i % 2 ? inner : outer;
        pts.push_back(c + r * Vec2{std::cos(a), std::sin(a)});
    }
    return pts;
}

// Draws a small person standing on `base`, the middle of its bottom edge, with every measure
// multiplied by `scale`. The head starts at 0.47 - 0.12 = 0.35, just under the body's top at 0.36,
// so no gap shows between them.
void Figure(Painter& p, Vec2 base, float scale, Color body, Color face) {
    p.RoundedRect(base + scale * Vec2{-0.12f, 0}, base + scale * Vec2{0.12f, 0.36f}, scale * 0.1f, body);
    p.Circle(base + scale * Vec2{0, 0.47f}, scale * 0.12f, face);
}

// Paints one square picture and returns it as a texture called `name`. `paint` is a plain function
// pointer, so the lambdas passed here cannot capture anything.
std::shared_ptr<engine::Texture> Draw(const std::string& name, void (*paint)(Painter&)) {
    Painter p(kIcon, kIcon);
    paint(p);
    return p.ToTexture(name);
}

void RedLight(Painter& p) {
    p.RoundedRect({0.32f, 0.06f}, {0.68f, 0.94f}, 0.1f, kInk);
    p.Circle({0.5f, 0.76f}, 0.12f, kRed);
    p.Circle({0.5f, 0.5f}, 0.12f, Color{0.35f, 0.30f, 0.18f, 1});
    p.Circle({0.5f, 0.24f}, 0.12f, kGreen);
}

void GlassBridge(Painter& p) {
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col) {
            const Vec2 lo{0.16f + 0.36f * static_cast<float>(col), 0.1f + 0.28f * static_cast<float>(row)};
            p.RoundedRect(lo, lo + Vec2{0.3f, 0.22f}, 0.03f, Color{0.70f, 0.92f, 1.0f, 0.95f});
            p.Line(lo + Vec2{0.04f, 0.18f}, lo + Vec2{0.12f, 0.12f}, 0.02f, kWhite);
        }
    p.Line({0.56f, 0.68f}, {0.66f, 0.56f}, 0.025f, kInk);  // a crack in one panel
    p.Line({0.66f, 0.56f}, {0.62f, 0.46f}, 0.025f, kInk);
}

void TugOfWar(Painter& p) {
    p.Line({0.08f, 0.5f}, {0.92f, 0.5f}, 0.07f, kBrown);
    p.Rect({0.47f, 0.36f}, {0.53f, 0.64f}, kRed);
    Figure(p, {0.16f, 0.18f}, 0.55f, Color{0.25f, 0.55f, 0.95f, 1}, Color{1.0f, 0.85f, 0.7f, 1});
    Figure(p, {0.84f, 0.18f}, 0.55f, kRed, Color{1.0f, 0.85f, 0.7f, 1});
}

void FloorTopic(Painter& p) {
    const Color cells[] = {
        kRed, kYellow, kGreen, kSky, Color{0.75f, 0.45f, 0.95f, 1}, Color{1.0f, 0.6f, 0.2f, 1}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const Vec2 lo{0.08f + 0.29f * static_cast<float>(col), 0.08f + 0.29f * static_cast<float>(row)};
            p.RoundedRect(lo, lo + Vec2{0.26f, 0.26f}, 0.04f, cells[(row * 3 + col) % 6]);
        }
    p.Polygon(StarPoints({0.5f, 0.5f}, 0.12f, 0.05f), kWhite);
}

void MatchTwo(Painter& p) {
    p.RoundedRect({0.1f, 0.18f}, {0.46f, 0.82f}, 0.06f, kWhite);
    p.RoundedRect({0.54f, 0.18f}, {0.9f, 0.82f}, 0.06f, kWhite);
    p.Circle({0.28f, 0.5f}, 0.11f, kRed);
    p.Circle({0.72f, 0.5f}, 0.11f, kRed);
}

void Memorize(Painter& p) {
    p.Circle({0.2f, 0.5f}, 0.14f, kRed);
    p.Circle({0.5f, 0.5f}, 0.14f, kYellow);
    p.Circle({0.8f, 0.5f}, 0.14f, kGreen);
    p.Ring({0.5f, 0.5f}, 0.19f, 0.03f, kWhite);
}

void DodgeBullets(Painter& p) {
    p.RoundedRect({0.06f, 0.12f}, {0.34f, 0.36f}, 0.04f, kInk);
    p.Line({0.2f, 0.3f}, {0.42f, 0.52f}, 0.12f, kInk);
    p.Circle({0.58f, 0.66f}, 0.08f, kInk);
    p.Circle({0.76f, 0.8f}, 0.06f, kInk);
    Figure(p, {0.78f, 0.12f}, 0.6f, kGreen, Color{1.0f, 0.85f, 0.7f, 1});
}

void Imposter(Painter& p) {
    // At scale 1.4 the head's centre lands at y 0.08 + 1.4 * 0.47 = 0.738 with radius 0.168. The
    // eyes and mouth below are fixed coordinates on that face, so they have to be moved by hand if
    // the base or scale changes.
    Figure(p, {0.5f, 0.08f}, 1.4f, Color{0.55f, 0.25f, 0.75f, 1}, Color{0.95f, 0.8f, 0.65f, 1});
    p.Circle({0.45f, 0.78f}, 0.03f, kRed);
    p.Circle({0.55f, 0.78f}, 0.03f, kRed);
    p.Polygon({{0.42f, 0.68f}, {0.58f, 0.68f}, {0.5f, 0.62f}}, kInk);
}

void BabyRun(Painter& p) {
    p.Polygon({{0.3f, 0.95f}, {0.7f, 0.95f}, {0.95f, 0.05f}, {0.05f, 0.05f}}, Color{0.45f, 0.45f, 0.5f, 1});
    p.Line({0.43f, 0.95f}, {0.35f, 0.05f}, 0.02f, kWhite);
    p.Line({0.57f, 0.95f}, {0.65f, 0.05f}, 0.02f, kWhite);
    Figure(p, {0.5f, 0.12f}, 0.8f, Color{1.0f, 0.6f, 0.75f, 1}, Color{1.0f, 0.87f, 0.75f, 1});
}

void Badge(Painter& p) {
    p.Circle({0.5f, 0.5f}, 0.4f, kWhite);
    p.Polygon(StarPoints({0.5f, 0.5f}, 0.3f, 0.13f), kGold);
}

struct EmblemEntry {
    const char* scene;
    void (*paint)(Painter&);
};
constexpr EmblemEntry kEmblems[] = {
    {"2_Red_Light", RedLight},          {"10_Glass_Bridge", GlassBridge}, {"13_Tug_Of_War", TugOfWar},
    {"1_Floor_Topic", FloorTopic},      {"14_Match_Two", MatchTwo},       {"16_Memorize", Memorize},
    {"15_Dodge_Bullets", DodgeBullets}, {"17_Imposter", Imposter},        {"18_Baby_Run", BabyRun},
};

}  // namespace

// Paints the emblem on the first request for a scene and hands out the same texture afterwards. An
// unknown name is cached too, under its own key, with its own copy of the badge. The map is used
// without a lock, so calls have to come from one thread.
std::shared_ptr<engine::Texture> GameEmblem(std::string_view sceneName) {
    // std::less<> lets find() compare the string_view with the keys directly, so a hit builds no
    // std::string.
    static std::map<std::string, std::shared_ptr<engine::Texture>, std::less<>> made;
    if (auto it = made.find(sceneName); it != made.end()) return it->second;
    void (*paint)(Painter&) = Badge;
    for (const auto& e : kEmblems)
        if (sceneName == e.scene) paint = e.paint;
    auto texture = Draw("emblem " + std::string(sceneName), paint);
    made.emplace(std::string(sceneName), texture);
    return texture;
}

std::shared_ptr<engine::Texture> Star() {
    static const auto texture = Draw("star", [](Painter& p) {
        p.Polygon(StarPoints({0.5f, 0.48f}, 0.48f, 0.2f), Color{0.85f, 0.55f, 0.05f, 1});
        p.Polygon(StarPoints({0.5f, 0.49f}, 0.4f, 0.17f), kGold);
    });
    return texture;
}

std::shared_ptr<engine::Texture> Cash() {
    // A gold coin: a darker rim, a lit face with a bright upper edge, and a dollar sign pressed into it.
    static const auto texture = Draw("cash", [](Painter& p) {
        const Color rim{0.80f, 0.52f, 0.05f, 1}, face{1.0f, 0.80f, 0.18f, 1}, shine{1.0f, 0.93f, 0.55f, 1};
        const Color pressed{0.78f, 0.50f, 0.04f, 1};
        // The rim reaches down to y 0 and the face only to 0.08, so the dark edge shows mostly at
        // the bottom and gives the coin thickness.
        p.Circle({0.5f, 0.46f}, 0.46f, rim);  // the coin's edge, seen a little from above
        p.Circle({0.5f, 0.52f}, 0.44f, face);
        p.Ring({0.5f, 0.52f}, 0.36f, 0.035f, pressed);
        p.Circle({0.5f, 0.52f}, 0.3f, face);
        p.Line({0.32f, 0.78f}, {0.46f, 0.86f}, 0.05f, shine);
        // The "$": an S of three bars and two sides, with the stroke through it.
        p.Rect({0.475f, 0.26f}, {0.525f, 0.78f}, pressed);
        p.RoundedRect({0.36f, 0.62f}, {0.64f, 0.69f}, 0.03f, pressed);
        p.RoundedRect({0.36f, 0.485f}, {0.64f, 0.555f}, 0.03f, pressed);
        p.RoundedRect({0.36f, 0.35f}, {0.64f, 0.42f}, 0.03f, pressed);
        p.Rect({0.36f, 0.52f}, {0.41f, 0.69f}, pressed);
        p.Rect({0.59f, 0.35f}, {0.64f, 0.52f}, pressed);
    });
    return texture;
}

std::shared_ptr<engine::Texture> Hand() {
    // A white pointing hand with a dark outline, its finger up.
    static const auto texture = Draw("hand", [](Painter& p) {
        const Color outline{0.15f, 0.16f, 0.22f, 1}, skin{1, 1, 1, 1};
        auto hand = [&p](const Color& c, float grow) {
            p.Line({0.42f, 0.5f}, {0.42f, 0.88f}, 0.15f + grow, c);  // the pointing finger
            p.RoundedRect({0.26f - grow / 2, 0.12f - grow / 2}, {0.78f + grow / 2, 0.58f + grow / 2}, 0.14f,
                          c);
            p.Line({0.58f, 0.5f}, {0.58f, 0.6f}, 0.13f + grow, c);  // folded fingers
            p.Line({0.72f, 0.46f}, {0.72f, 0.55f}, 0.12f + grow, c);
            p.Line({0.3f, 0.38f}, {0.18f, 0.52f}, 0.12f + grow, c);  // the thumb
        };
        // The full dark shape goes down before the white one, so only a border of about 0.035
        // (half of 0.07) remains. Outlining each part in turn would leave dark seams where the
        // fingers meet the palm.
        hand(outline, 0.07f);
        hand(skin, 0);
    });
    return texture;
}

std::shared_ptr<engine::Texture> Logo() {
    // The game's badge: a rounded square in warm colours, a runner mid-stride, a ring of stars above.
    static const auto texture = Draw("logo", [](Painter& p) {
        p.RoundedRect({0.04f, 0.04f}, {0.96f, 0.96f}, 0.2f, Color{0.80f, 0.18f, 0.32f, 1});
        p.RoundedRect({0.08f, 0.08f}, {0.92f, 0.92f}, 0.17f, Color{0.98f, 0.42f, 0.30f, 1});
        const Color ink = kWhite;
        p.Circle({0.58f, 0.68f}, 0.075f, ink);                // head
        p.Line({0.55f, 0.58f}, {0.46f, 0.38f}, 0.085f, ink);  // body
        p.Line({0.53f, 0.54f}, {0.68f, 0.46f}, 0.05f, ink);   // front arm
        p.Line({0.53f, 0.54f}, {0.38f, 0.5f}, 0.05f, ink);    // back arm
        p.Line({0.46f, 0.38f}, {0.6f, 0.26f}, 0.06f, ink);    // front leg
        p.Line({0.6f, 0.26f}, {0.64f, 0.14f}, 0.055f, ink);
        p.Line({0.46f, 0.38f}, {0.32f, 0.28f}, 0.06f, ink);  // back leg
        p.Line({0.32f, 0.28f}, {0.22f, 0.3f}, 0.055f, ink);
        for (int i = 0; i < 3; ++i) {
            const float x = 0.3f + 0.2f * static_cast<float>(i), y = i == 1 ? 0.86f : 0.82f;
            p.Circle({x, y}, 0.05f, kGold);
        }
        p.Line({0.14f, 0.2f}, {0.86f, 0.2f}, 0.02f, Color{1, 1, 1, 0.5f});  // the ground
    });
    return texture;
}

std::shared_ptr<engine::Texture> AdBadge() {
    static const auto texture = Draw("ad", [](Painter& p) {
        p.RoundedRect({0.05f, 0.15f}, {0.95f, 0.85f}, 0.15f, kWhite);
        p.Polygon({{0.38f, 0.3f}, {0.38f, 0.7f}, {0.7f, 0.5f}}, Color{0.95f, 0.35f, 0.3f, 1});
    });
    return texture;
}

std::shared_ptr<engine::Texture> Lock() {
    static const auto texture = Draw("lock", [](Painter& p) {
        // The ring is drawn before the body, which covers everything below y 0.6, so only its
        // upper part shows as the shackle.
        p.Ring({0.5f, 0.62f}, 0.2f, 0.09f, Color{0.85f, 0.85f, 0.9f, 1});
        p.RoundedRect({0.2f, 0.1f}, {0.8f, 0.6f}, 0.08f, kGold);
        p.Circle({0.5f, 0.38f}, 0.07f, kInk);
        p.Rect({0.47f, 0.2f}, {0.53f, 0.36f}, kInk);
    });
    return texture;
}

std::shared_ptr<engine::Texture> Bun() {
    static const auto texture = Draw("bun", [](Painter& p) {
        p.Circle({0.5f, 0.46f}, 0.44f, Color{0.80f, 0.52f, 0.25f, 1});
        p.Circle({0.5f, 0.5f}, 0.40f, Color{0.96f, 0.74f, 0.42f, 1});
        p.Circle({0.38f, 0.64f}, 0.1f, Color{1.0f, 0.88f, 0.66f, 1});
        for (int i = 0; i < 7; ++i) {
            // 0.9 radians is close to a seventh of a turn (about 0.898), so the seven seeds are
            // spaced almost evenly.
            const float a = static_cast<float>(i) * 0.9f;
            p.Circle(Vec2{0.5f, 0.5f} + 0.24f * Vec2{std::cos(a), std::sin(a)}, 0.025f,
                     Color{0.35f, 0.22f, 0.12f, 1});
        }
    });
    return texture;
}

std::shared_ptr<engine::Texture> HomeIcon() {
    static const auto texture = Draw("home", [](Painter& p) {
        p.Polygon({{0.1f, 0.5f}, {0.5f, 0.88f}, {0.9f, 0.5f}}, kWhite);
        p.Rect({0.22f, 0.12f}, {0.78f, 0.52f}, kWhite);
        p.Rect({0.42f, 0.12f}, {0.58f, 0.36f}, Color{0.3f, 0.5f, 0.9f, 1});
    });
    return texture;
}

std::shared_ptr<engine::Texture> WheelIcon() {
    static const auto texture = Draw("wheel", [](Painter& p) {
        const Color slices[] = {
            kRed, kYellow, kSky, kGreen, Color{0.75f, 0.45f, 0.95f, 1}, Color{1.0f, 0.6f, 0.2f, 1}};
        p.Circle({0.5f, 0.5f}, 0.47f, kWhite);
        for (int i = 0; i < 6; ++i) {
            // Each wedge covers 60 degrees and takes one entry of `slices`, so the loop count, the
            // angle and the array have to change together.
            const float a0 = static_cast<float>(i) * 3.14159265f / 3, a1 = a0 + 3.14159265f / 3;
            std::vector<Vec2> wedge{{0.5f, 0.5f}};
            for (int k = 0; k <= 8; ++k) {
                const float a = a0 + (a1 - a0) * static_cast<float>(k) / 8;
                wedge.push_back(Vec2{0.5f, 0.5f} + 0.42f * Vec2{std::cos(a), std::sin(a)});
            }
            p.Polygon(wedge, slices[i]);
        }
        p.Circle({0.5f, 0.5f}, 0.08f, kWhite);
    });
    return texture;
}

// Puts a sliced texture on `image`. `size` only limits the corner radius: for 330 by 450 units and
// radius 24 the sides are 165 and 225 pixels, r is 12, and the texture is 25 pixels square.
void ShowRoundedPanel(engine::Image& image, Vec2 size, float radius) {
    // Half the canvas resolution keeps the corners smooth without large textures.
    constexpr float kPixelsPerUnit = 0.5f;
    const int w = std::clamp(static_cast<int>(size.x * kPixelsPerUnit), 4, 1024);
    const int h = std::clamp(static_cast<int>(size.y * kPixelsPerUnit), 4, 1024);
    // A radius beyond half the shorter side is cut to that half: a 600 by 80 panel with radius 100
    // asks for 50 pixels and gets 20.
    const int r = std::clamp(static_cast<int>(radius * kPixelsPerUnit), 0, std::min(w, h) / 2);
    // The four corners round one flat pixel: 2r + 1 pixels a side. The slices meet at that pixel's centre,
    // so the stretched edges and middle repeat exactly what a picture drawn at the panel's size has there.
    static std::map<int, std::shared_ptr<engine::Texture>> made;
    // operator[] inserts an empty pointer for a new radius, and filling it through the reference
    // stores it in the map. Panels with equal r share one texture whatever their size.
    auto& texture = made[r];
    if (!texture) {
        const int n = 2 * r + 1;
        // Every byte starts at 255, so the picture is white and the loop has to write only the
        // alpha byte.
        std::vector<uint8_t> px(static_cast<size_t>(n * n * 4), 255);
        const auto lo = static_cast<float>(r), hi = static_cast<float>(r + 1);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
                // Distance from this pixel's centre to the middle pixel, which spans r to r + 1 on
                // both axes. Beside a straight edge only one of the two differences counts.
                const float d = std::hypot(fx - std::clamp(fx, lo, hi), fy - std::clamp(fy, lo, hi));
                // The half pixel softens the curve. With r = 12 the corner pixel is about 16.3
                // away and gets alpha 0, while the middle of an edge is 11.5 away and gets 1.
                const float alpha = std::clamp(lo - d + 0.5f, 0.0f, 1.0f);
                px[static_cast<size_t>((y * n + x) * 4 + 3)] = static_cast<uint8_t>(std::lround(alpha * 255));
            }
        texture = engine::Texture::fromPixels(n, n, std::move(px));
        texture->name = "rounded panel";
    }
    const float border = static_cast<float>(r) + 0.5f;
    image.setSlicedTexture(texture, engine::Vec4(border), kPixelsPerUnit);
}

// Builds a texture one pixel wide and 64 rows high, mixing the two colours row by row, alpha
// included. Each call makes a new texture, so a caller that wants to reuse it has to keep it.
// Channels have to lie between 0 and 1, as they are scaled to a byte without a clamp.
std::shared_ptr<engine::Texture> Gradient(Color top, Color bottom) {
    constexpr int kRows = 64;
    std::vector<uint8_t> px(static_cast<size_t>(kRows * 4));
    for (int y = 0; y < kRows; ++y) {
        // Dividing by kRows - 1 makes the last row, 63, reach exactly 1 and so the full `bottom`
        // colour.
        const float t = static_cast<float>(y) / (kRows - 1);  // 0 at the top row
        const float c[4] = {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                            top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
        for (int i = 0; i < 4; ++i)
            px[static_cast<size_t>(y * 4 + i)] = static_cast<uint8_t>(std::lround(c[i] * 255));
    }
    auto texture = engine::Texture::fromPixels(1, kRows, std::move(px));
    texture->name = "gradient";
    return texture;
}

}  // namespace pictures
