#pragma once
// RectTransform: where an interface element sits, as a rectangle anchored inside its parent's rectangle.
//
// Units are canvas units (the 1080 x 1920 reference canvas, see canvas.h); anchors and the pivot are
// fractions (0..1) of the parent's rectangle and of this one. The pivot lands at
//   parent min corner + parent size * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
// and the size is parent size * (anchorMax - anchorMin) + sizeDelta. The object's Transform adds its local
// scale (x, y) and its rotation about z, both about the pivot; its local position is not used.
// A root canvas's rectangle is driven by the canvas: it covers the whole screen.
#include <array>
#include <optional>

#include "platform/core/component.h"
#include "platform/ui/ui_geometry.h"

namespace engine {

class Canvas;

enum class RectAxis { Horizontal, Vertical };

// A laid-out rectangle: its own units (origin at the pivot) and the map from them to screen pixels.
struct RectPlacement {
    Rect rect;
    Affine2 toScreen;
    // Whether a screen point is inside (edges included, with a hair of slack for rounding); never for a
    // rectangle scaled to nothing.
    bool contains(Vec2 screenPoint) const;
};

class RectTransform final : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    // This rectangle in its own units: origin at the pivot, so x = -pivot.x * width.
    Rect rect() const { return placement().rect; }
    // Its corners on screen in pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> worldCorners() const;
    // The pivot-origin rectangle units of this element to screen pixels.
    Affine2 localToScreen() const { return placement().toScreen; }
    // A screen point in this rectangle's units (origin at the pivot).
    Vec2 screenToLocal(Vec2 screenPoint) const;
    // True when the screen point (pixels) lies inside the rectangle (edges included).
    bool contains(Vec2 screenPoint) const;
    // The centre of the rectangle on screen, in pixels.
    Vec2 screenCenter() const;

    // Makes the size along `axis` equal `size`, keeping the anchors (changes sizeDelta).
    void setSizeWithCurrentAnchors(RectAxis axis, float size);
    // Stretches over the whole parent rectangle (anchors 0..1, no offsets).
    void fillParent();
    // Fixed size, anchored at one point of the parent (`anchor` is also the pivot).
    void place(Vec2 anchor, Vec2 position, Vec2 size);

    // The nearest canvas at or above this object; null when the element is on no canvas.
    Canvas* canvas() const;
    // The parent's rectangle, or null at a root canvas or when the parent has none.
    RectTransform* parentRect() const;
    // The RectTransform of `object`, or null.
    static RectTransform* of(const GameObject& object);

    // The rectangle with its map to the screen, laid out through every parent.
    RectPlacement placement() const;
    // The same inside a parent whose placement is already known (a top-down walk of the tree); not for a
    // root canvas, whose rectangle its canvas drives.
    RectPlacement placementIn(const RectPlacement& parent) const;
};

}  // namespace engine
