/*
 * Turns a held pointer into a stick vector and draws the background and handle. A press sets the
 * background centre and calls track, which measures the finger's offset in radii; refresh repeats
 * that at most once per frame, whether onUpdate, an axis getter or paint asks first. The tracking
 * state is mutable so that const getters can bring it up to date. A scripted value bypasses the
 * vector without changing it.
 */
#include "platform/ui/joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/render/ui_draw.h"

namespace engine {
namespace {

constexpr int kDiscSegments = 32;

// With a texture this is the square around the circle and the picture supplies the round shape;
// without one it is a fan of 32 slices of 11.25 degrees.
void addDisc(UiDrawList& list, const Affine2& toScreen, Vec2 centre, float radius, Color color,
             const std::shared_ptr<Texture>& texture, int sortKey) {
    if (radius <= 0 || color.a <= 0) return;
    if (texture) {
        UiQuad q;
        const auto corners =
            mapCorners(toScreen, {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius});
        std::copy(corners.begin(), corners.end(), q.corners);
        q.color = color;
        q.texture = texture;
        q.sortKey = sortKey;
        list.add(q);
        return;
    }
    UiTriangles t;
    t.color = color;
    t.sortKey = sortKey;
    for (int i = 0; i < kDiscSegments; ++i) {
        const float a0 = glm::two_pi<float>() * i / kDiscSegments;
        const float a1 = glm::two_pi<float>() * (i + 1) / kDiscSegments;
        t.positions.push_back(toScreen.apply(centre));
        t.positions.push_back(toScreen.apply(centre + radius * Vec2(std::cos(a0), std::sin(a0))));
        t.positions.push_back(toScreen.apply(centre + radius * Vec2(std::cos(a1), std::sin(a1))));
    }
    list.add(t);
}

}  // namespace

Vec2 Joystick::restCenter() const {
    const RectTransform* rt = RectTransform::of(*gameObject());
    return rt ? rt->rect().center() : Vec2(0, 0);
}

// center_ keeps its old value: it is read only while held, and a press sets it first.
void Joystick::reset() {
    held_ = false;
    input_ = {0, 0};
}

void Joystick::pointerPressed(Vec2 screen) {
    const RectTransform* rt = RectTransform::of(*gameObject());
    if (!rt) return;
    held_ = true;
    // A Floating or Dynamic stick starts at zero because its centre is the finger; a Fixed one can
    // start deflected.
    center_ = type == JoystickType::Fixed ? restCenter() : rt->screenToLocal(screen);
    track(screen);
    trackedFrame_ = Engine::current().clock().frameCount;
}

void Joystick::pointerReleased(Vec2, bool) {
    reset();
}

void Joystick::onDisable() {
    reset();
}

void Joystick::onUpdate() {
    refresh();
}

void Joystick::refresh() const {
    if (!held_) return;
    Engine& e = Engine::current();
    if (trackedFrame_ == e.clock().frameCount) return;
    // Marked before the pointer check, so without a held pointer input_ keeps its last value until
    // the release.
    trackedFrame_ = e.clock().frameCount;
    // No pointer-move events exist: the held pointer's position is read every frame instead.
    if (e.input().pointerHeld()) track(e.input().pointerPosition());
}

void Joystick::track(Vec2 screen) const {
    const RectTransform* rt = RectTransform::of(*gameObject());
    if (!rt) return;
    // Keeps the division below finite for a zero or negative radius.
    const float radius = std::max(backgroundRadius, 1e-3f);
    Vec2 in = (rt->screenToLocal(screen) - center_) / radius;
    // Dropped before the length is taken, so drift on the unused axis neither counts towards the
    // dead zone nor shortens the kept axis.
    if (axisOptions == AxisOptions::Horizontal) in.y = 0;
    if (axisOptions == AxisOptions::Vertical) in.x = 0;
    float length = glm::length(in);
    if (type == JoystickType::Dynamic && length > moveThreshold && moveThreshold > 0) {
        // With moveThreshold 1 and radius 150, a finger 1.4 radii away pulls the centre 0.4 radii,
        // or 60 units, after it and stays 1 radius from it. A threshold below 1 also caps the axes
        // at that value.
        const Vec2 beyond = in / length * (length - moveThreshold);
        center_ += beyond * radius;
        in -= beyond;
        length = moveThreshold;
    }
    if (length > 1) in /= length;
    // The dead zone only cuts and does not rescale: with deadZone 0.2, a length of 0.19 gives 0
    // and 0.25 stays 0.25.
    input_ = length < deadZone || !std::isfinite(length) ? Vec2(0, 0) : in;
}

float Joystick::snapped(float value, bool xAxis) const {
    // Returning here also ensures that input_ has a length when it is normalized below.
    if (value == 0) return 0;
    const bool snap = xAxis ? snapX : snapY;
    if (!snap) return value;
    if (axisOptions != AxisOptions::Both) return value > 0 ? 1.0f : -1.0f;
    // Angle between the stick's direction and straight up: 0..180 degrees.
    const float angle = glm::degrees(std::acos(std::clamp(glm::normalize(input_).y, -1.0f, 1.0f)));
    // Input (0.2, 0.9) is 12.5 degrees from up, so x snaps to 0 and y to 1; (0.6, 0.8) is at 36.9
    // degrees, so both become 1.
    if (xAxis) {
        if (angle < 22.5f || angle > 157.5f) return 0;
    } else if (angle > 67.5f && angle < 112.5f) {
        return 0;
    }
    return value > 0 ? 1.0f : -1.0f;
}

float Joystick::horizontal() const {
    // Scripted values are returned as they are, with no dead zone, axis limit or snapping.
    if (auto scripted = Input::scriptedJoystick()) return scripted->x;
    refresh();
    return snapped(input_.x, true);
}

float Joystick::vertical() const {
    if (auto scripted = Input::scriptedJoystick()) return scripted->y;
    refresh();
    return snapped(input_.y, false);
}

Vec2 Joystick::backgroundCenter() const {
    refresh();
    return held_ ? center_ : restCenter();
}

// Uses the vector before snapping, so the handle moves smoothly even when the axes jump between
// -1, 0 and 1.
Vec2 Joystick::handleOffset() const {
    const float reach = backgroundRadius * handleRange;
    if (auto scripted = Input::scriptedJoystick()) return *scripted * reach;
    refresh();
    return input_ * reach;
}

void Joystick::paint(UiDrawList& list, const UiPaintContext& context) {
    const bool scripted = Input::scriptedJoystick().has_value();
    // A scripted value also makes a hidden stick visible; when not held it is drawn at the rest
    // centre.
    if (type != JoystickType::Fixed && !held_ && !alwaysVisible && !scripted) return;
    const Vec2 centre = backgroundCenter();
    const Affine2& m = context.placement.toScreen;
    addDisc(list, m, centre, backgroundRadius, tinted(backgroundColor, context.tint), backgroundTexture,
            context.sortKey);
    addDisc(list, m, centre + handleOffset(), handleRadius, tinted(handleColor, context.tint), handleTexture,
            context.sortKey);
}

void VariableJoystick::setMode(JoystickType mode) {
    type = mode;
    reset();
}

}  // namespace engine
