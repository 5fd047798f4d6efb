/*
 * Paints filled shapes into a buffer of floating-point pixels and converts the result to an 8-bit
 * texture. Each shape method supplies a bounding box and a test for being inside; Shape samples
 * the pixels of that box and passes the covered share to Blend, which lays the colour over what is
 * already there. Fill skips the sampling and blends every pixel in full. Order therefore matters:
 * later shapes cover earlier ones.
 */
#include "shell/interface/painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/texture.h"

using engine::Color;
using engine::Vec2;

// Sizes below 1 become 1, which keeps the divisions in Shape valid. The buffer starts fully
// transparent and is sized from the clamped members, so they must stay declared before it.
Painter::Painter(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      rgba_(static_cast<size_t>(width_ * height_ * 4), 0.0f) {}

// Blends rather than overwrites: a translucent colour tints the picture instead of replacing it.
void Painter::Fill(Color color) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) Blend(x, y, color, 1.0f);
}

void Painter::Circle(Vec2 c, float r, Color color) {
    Shape(
        c - Vec2{r, r}, c + Vec2{r, r}, [=](Vec2 p) { return glm::dot(p - c, p - c) <= r * r; }, color);
}

void Painter::Ring(Vec2 c, float r, float thickness, Color color) {
    // The radius runs to the middle of the band: 0.19 with thickness 0.03 covers 0.175 to 0.205. A
    // negative inner radius would turn positive when squared and cut a hole, hence the limit at 0.
    const float outer = r + thickness / 2, inner = std::max(0.0f, r - thickness / 2);
    Shape(
        c - Vec2{outer, outer}, c + Vec2{outer, outer},
        [=](Vec2 p) {
            const float d2 = glm::dot(p - c, p - c);
            return d2 <= outer * outer && d2 >= inner * inner;
        },
        color);
}

void Painter::Rect(Vec2 min, Vec2 max, Color color) {
    Shape(
        min, max, [](Vec2) { return true; }, color);
}

void Painter::RoundedRect(Vec2 min, Vec2 max, float radius, Color color) {
    // Limiting the radius to half the shorter side keeps the lower clamp bound below from passing
    // the upper one.
    const float r = std::min({radius, (max.x - min.x) / 2, (max.y - min.y) / 2});
    Shape(
        min, max,
        [=](Vec2 p) {
            // The nearest point of the box shrunk by r; staying within r of it rounds the corners
            // and leaves the sides straight.
            const Vec2 q{std::clamp(p.x, min.x + r, max.x - r), std::clamp(p.y, min.y + r, max.y - r)};
            return glm::dot(p - q, p - q) <= r * r;
        },
        color);
}

void Painter::Line(Vec2 a, Vec2 b, float thickness, Color color) {
    const float h = thickness / 2;
    const Vec2 lo = glm::min(a, b) - Vec2{h, h}, hi = glm::max(a, b) + Vec2{h, h};
    Shape(
        lo, hi,
        [=](Vec2 p) {
            const Vec2 ab = b - a;
            const float len2 = glm::dot(ab, ab);
            // Position of the nearest point along the segment, held to its ends, which makes the
            // ends round. When both points coincide t is 0 and a disc is drawn.
            const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            const Vec2 d = p - (a + t * ab);
            return glm::dot(d, d) <= h * h;
        },
        color);
}

void Painter::Polygon(const std::vector<Vec2>& points, Color color) {
    if (points.size() < 3) return;
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Shape(
        lo, hi,
        [&points](Vec2 p) {
            bool in = false;
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Vec2 a = points[i], b = points[j];
                // Counts the edges crossed to the right of p. Comparing both ends with the same
                // strict test counts a shared corner once and skips level edges, so the division
                // never meets a zero height.
                if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                    in = !in;
            }
            return in;
        },
        color);
}

void Painter::Shape(Vec2 min, Vec2 max, const Inside& inside, Color color) {
    constexpr int kSamples = 4;
    // The box in pixels, one pixel wider for safety and cut to the picture; a shape wholly outside
    // leaves the loops empty.
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x * width_)) - 1);
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(max.x * width_)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y * height_)) - 1);
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(max.y * height_)) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Vec2 p{
                        (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / width_,
                        (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / height_};
                    if (inside(p)) ++hits;
                }
            // With 8 of the 16 samples inside, the colour is laid on at half strength.
            if (hits) Blend(x, y, color, static_cast<float>(hits) / (kSamples * kSamples));
        }
    }
}

void Painter::Blend(int x, int y, Color color, float coverage) {
    float* px = &rgba_[static_cast<size_t>((y * width_ + x) * 4)];
    const float a = color.a * coverage;
    const float outA = a + px[3] * (1 - a);
    // Nothing visible in either layer; going on would divide by zero.
    if (outA <= 0) return;
    const float src[3] = {color.r, color.g, color.b};
    // Colours are weighted by their alpha and divided by the result because the buffer holds
    // straight alpha. Half-covered white over opaque black gives 0.5 grey at alpha 1.
    for (int i = 0; i < 3; ++i) px[i] = (src[i] * a + px[i] * px[3] * (1 - a)) / outA;
    px[3] = outA;
}

std::shared_ptr<engine::Texture> Painter::ToTexture(std::string name) const {
    std::vector<uint8_t> bytes(rgba_.size());
    for (int y = 0; y < height_; ++y) {
        const int row = height_ - 1 - y;  // textures store the top row first
        for (int i = 0; i < width_ * 4; ++i) {
            const float v = std::clamp(rgba_[static_cast<size_t>(y * width_ * 4 + i)], 0.0f, 1.0f);
            bytes[static_cast<size_t>(row * width_ * 4 + i)] = static_cast<uint8_t>(std::lround(v * 255));
        }
    }
    auto texture = engine::Texture::fromPixels(width_, height_, std::move(bytes));
    texture->name = std::move(name);
    return texture;
}
