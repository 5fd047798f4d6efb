/*
 * Lays out an element by walking up to its root canvas, or to the topmost rectangle laid over the
 * whole screen, and composing the map to pixels on the way back. placement does the recursion and
 * placementIn one level of it; the corner, centre and hit queries go through placement. Results
 * are not kept, so a changed anchor or scale shows in the next query.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"

namespace engine {
namespace {

// An element with no rectangle above it lays out over the whole screen at the default canvas scale.
RectPlacement screenPlacement() {
    const Engine& e = Engine::current();
    const Vec2 screen(static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight()));
    const float s = canvasScaleFactor(screen, {Screen::kCanvasWidth, Screen::kCanvasHeight},
                                      CanvasScaleMode::MatchWidthOrHeight, 0.5f);
    // The size is divided by the scale and the map multiplies it back: at scale 0.5, a 540 x 960
    // screen is a 1080 x 1920 rectangle.
    return {{0, 0, screen.x / s, screen.y / s}, Affine2::scale({s, s})};
}

}  // namespace

RectTransform* RectTransform::of(const GameObject& object) {
    return object.getComponent<RectTransform>();
}

// Only the immediate parent is looked at, so an object without a RectTransform in between ends the
// chain.
RectTransform* RectTransform::parentRect() const {
    if (const Canvas* c = gameObject()->getComponent<Canvas>(); c && c->isRootCanvas()) return nullptr;
    const GameObject* parent = gameObject()->parent();
    return parent ? of(*parent) : nullptr;
}

Canvas* RectTransform::canvas() const {
    return gameObject()->getComponentInParent<Canvas>();
}

RectPlacement RectTransform::placement() const {
    if (const Canvas* c = gameObject()->getComponent<Canvas>(); c && c->isRootCanvas()) {
        // The root canvas covers the screen; its pivot only moves the origin of its own units.
        const float s = c->scaleFactor();
        const Vec2 size = c->size();
        const Rect r{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        // Scales first, then shifts: with pivot 0.5, width 1080 and scale 0.5, local x -540
        // becomes -270 + 270 = 0, the screen's left edge.
        return {r, Affine2::translation(pivot * size * s) * Affine2::scale({s, s})};
    }
    if (const RectTransform* parent = parentRect()) return placementIn(parent->placement());
    return placementIn(screenPlacement());
}

RectPlacement RectTransform::placementIn(const RectPlacement& parent) const {
    const Vec2 parentSize = parent.rect.size();
    // Anchors 0 and 1 in a parent 1000 wide with sizeDelta -40 give 960; with equal anchors
    // sizeDelta is the size itself.
    const Vec2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    const Vec2 pivotAt =
        parent.rect.min() + parentSize * glm::mix(anchorMin, anchorMax, pivot) + anchoredPosition;
    const Transform* t = transform();
    const Vec3 scale = t->localScale();
    // Applied right to left: scale and rotate about the pivot, then move the pivot to its place in
    // the parent.
    const Affine2 local = Affine2::translation(pivotAt) * Affine2::rotation(t->localEulerAngles().z) *
                          Affine2::scale({scale.x, scale.y});
    return {{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}, parent.toScreen * local};
}

std::array<Vec2, 4> RectTransform::worldCorners() const {
    const RectPlacement p = placement();
    return mapCorners(p.toScreen, p.rect);
}

Vec2 RectTransform::screenToLocal(Vec2 screenPoint) const {
    return placement().toScreen.inverse().apply(screenPoint);
}

bool RectPlacement::contains(Vec2 screenPoint) const {
    // A scale of 0 on either axis leaves the map without an inverse, so this must come before the
    // inverse is taken.
    if (toScreen.determinant() == 0.0f) return false;
    return rect.contains(toScreen.inverse().apply(screenPoint), 1e-3f);
}

bool RectTransform::contains(Vec2 screenPoint) const {
    return placement().contains(screenPoint);
}

Vec2 RectTransform::screenCenter() const {
    const RectPlacement p = placement();
    return p.toScreen.apply(p.rect.center());
}

void RectTransform::setSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = axis == RectAxis::Horizontal ? 0 : 1;
    const RectTransform* parent = parentRect();
    const Vec2 parentSize = parent ? parent->rect().size() : screenPlacement().rect.size();
    // Solves the size formula for sizeDelta: 300 wide with anchors 0 and 0.5 in a parent 1000 wide
    // needs 300 - 500 = -200. Unless the anchors are equal, the size still changes with the parent
    // later.
    sizeDelta[i] = size - parentSize[i] * (anchorMax[i] - anchorMin[i]);
}

// The pivot is left alone: with no offsets it does not change the area covered, only the point
// that scale and rotation turn about.
void RectTransform::fillParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

void RectTransform::place(Vec2 anchor, Vec2 position, Vec2 size) {
    // Sharing one point lines up the same spot of both rectangles: (1, 1) at position (0, 0) puts
    // the top-right corner on the parent's.
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

}  // namespace engine
