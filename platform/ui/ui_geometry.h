#pragma once
// Plane geometry of the interface: rectangles and the 2D affine maps that take a rectangle's own units
// (canvas units, origin at its pivot) to screen pixels (origin bottom-left).
#include <array>

#include "platform/math/types.h"

namespace engine {

// An axis-aligned rectangle: `x`, `y` is its minimum (bottom-left) corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside, give or take `tolerance` (rounding of mapped points).
    bool contains(Vec2 p, float tolerance = 0) const {
        return p.x >= x - tolerance && p.y >= y - tolerance && p.x <= x + width + tolerance &&
               p.y <= y + height + tolerance;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// p -> origin + p.x * xAxis + p.y * yAxis.
struct Affine2 {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin{0, 0};

    Vec2 apply(Vec2 p) const { return origin + p.x * xAxis + p.y * yAxis; }
    Vec2 applyVector(Vec2 v) const { return v.x * xAxis + v.y * yAxis; }
    // This map after `inner` (inner applied first).
    Affine2 operator*(const Affine2& inner) const {
        return {applyVector(inner.xAxis), applyVector(inner.yAxis), apply(inner.origin)};
    }
    float determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }
    // The inverse map; a degenerate map (zero scale) gives one that sends everything to the origin.
    Affine2 inverse() const {
        const float det = determinant();
        if (det == 0.0f) return {{0, 0}, {0, 0}, {0, 0}};
        const Vec2 ix{yAxis.y / det, -xAxis.y / det};
        const Vec2 iy{-yAxis.x / det, xAxis.x / det};
        return {ix, iy, -(origin.x * ix + origin.y * iy)};
    }

    static Affine2 translation(Vec2 t) { return {{1, 0}, {0, 1}, t}; }
    static Affine2 scale(Vec2 s) { return {{s.x, 0}, {0, s.y}, {0, 0}}; }
    // Counter-clockwise by `degrees` (the screen's y points up).
    static Affine2 rotation(float degrees);
};

// The four corners of `rect` under `map`: bottom-left, top-left, top-right, bottom-right.
std::array<Vec2, 4> mapCorners(const Affine2& map, const Rect& rect);

}  // namespace engine
