/*
 * Shows a mark, a ring with an optional pointer, on the spot that ended a level. AddLossCauseMark
 * builds it inactive; ShowAt and Follow then place its root, and both go through Begin, which
 * restarts the clock and activates the object. After that onUpdate keeps the root on its cause, if
 * there is one, and works out the ring's scale and the pointer's pose from time_ alone, until Hide
 * deactivates the object. The clock is unscaled, so the mark goes on moving when game time is
 * slowed or stopped.
 */
#include "minigames/arcade/common/loss_cause.h"

#include <algorithm>
#include <cmath>

#include "minigames/arcade/common/scene_parts.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"

namespace arcade {

namespace {

constexpr int kRingSegments = 20;
constexpr float kRingThickness = 0.09f;

// The pointer, tip down: discs narrowing toward the tip, a cone in steps, under a short stem.
engine::Transform* AddPointer(engine::Transform* parent, float ringRadius,
                              const std::shared_ptr<engine::Material>& material) {
    constexpr int kSteps = 5;
    constexpr float kStepHeight = 0.07f;
    auto* pointer = engine::GameObject::create("Pointer", parent);
    // The pointer grows with the ring within limits: the default radius 0.7 gives about 0.78,
    // while a radius of 2 is held at 1.2.
    const float size = std::clamp(ringRadius / 0.9f, 0.6f, 1.2f);
    for (int i = 0; i < kSteps; ++i) {
        // At size 1 the discs widen from 0.1 at the tip to 0.5 at the top.
        const float width = 2 * (0.05f + 0.05f * static_cast<float>(i)) * size;
        Shape("Step", pointer->transform(), engine::PrimitiveType::Cylinder,
              {0, (kStepHeight * (static_cast<float>(i) + 0.5f)) * size, 0},
              {width, kStepHeight * size, width}, material);
    }
    // The stem starts where the discs end, 5 * 0.07 = 0.35 above the tip at size 1, so its centre
    // lies half a stem higher, at 0.5.
    const float stem = 0.3f * size;
    Box("Stem", pointer->transform(), {0, kSteps * kStepHeight * size + stem * 0.5f, 0},
        {0.12f * size, stem, 0.12f * size}, material);
    return pointer->transform();
}

}  // namespace

void LossCauseMark::ShowAt(engine::Vec3 point) {
    cause_ = nullptr;
    transform()->setPosition(point);
    Begin();
}

void LossCauseMark::Follow(engine::Transform* cause, engine::Vec3 offset) {
    cause_ = cause;
    offset_ = offset;
    // With a null cause the mark still shows, at the place where it last stood.
    if (cause) transform()->setPosition(cause->position() + offset);
    Begin();
}

void LossCauseMark::Begin() {
    time_ = 0;
    gameObject()->setActive(true);
    // Poses the mark for time 0 at once; otherwise it could appear for a frame in the pose of its
    // last showing.
    onUpdate();
}

void LossCauseMark::Hide() {
    cause_ = nullptr;
    gameObject()->setActive(false);
}

bool LossCauseMark::Showing() const {
    return gameObject()->activeSelf();
}

engine::Vec3 LossCauseMark::Point() const {
    return transform()->position();
}

void LossCauseMark::onUpdate() {
    if (cause_) transform()->setPosition(cause_->position() + offset_);
    const float landing = std::clamp(time_ / kLandSeconds, 0.0f, 1.0f);
    // Fast at first, then slowing: halfway through the landing eased is 0.75, so the ring stands
    // at 2.5 - 1.5 * 0.75 = 1.375 times its size.
    const float eased = 1 - (1 - landing) * (1 - landing);
    // The sine starts from 0 at the moment of landing, so the pulse takes over from scale 1
    // without a jump.
    const float pulse = landing < 1 ? 1.0f : 1.0f + 0.12f * std::sin((time_ - kLandSeconds) * 7.0f);
    const float ring = (kLandScale + (1 - kLandScale) * eased) * pulse;
    if (Ring) Ring->setLocalScale({ring, 1, ring});
    if (Pointer) {
        // The absolute value lets the pointer only rise from PointerHeight, by up to 0.15, so its
        // tip never dips below it.
        Pointer->setLocalPosition({0, PointerHeight + 0.15f * std::abs(std::sin(time_ * 4.0f)), 0});
        Pointer->setLocalEulerAngles({0, time_ * 90.0f, 0});
    }
    // Advanced last, so that the first pose after Begin is the one for time 0.
    time_ += engine::Time::unscaledDeltaTime();
}

LossCauseMark* AddLossCauseMark(engine::Scene& scene, const std::string& name, const LossCauseLook& look) {
    auto material = engine::Material::make(look.colour, name + " Mark");
    material->unlit = true;
    auto* root = engine::GameObject::create(name, scene);
    auto* ring = engine::GameObject::create("Ring", root->transform());
    const float r = look.ringRadius;
    AddBoxRing(
        "Segment", ring->transform(),
        {.radius = r, .boxes = kRingSegments, .height = 0.06f, .thickness = kRingThickness, .overlap = 1.15f},
        {material});
    auto* mark = root->addComponent<LossCauseMark>();
    mark->Ring = ring->transform();
    if (look.pointer) mark->Pointer = AddPointer(root->transform(), r, material);
    mark->PointerHeight = look.pointerHeight;
    root->setActive(false);
    return mark;
}

}  // namespace arcade
