/*
 * Connects collider components to the physics world and describes their shapes as plain numbers. A
 * setter stores its value and calls shapeChanged(), which passes the change on while the collider
 * is part of a body; enabling and disabling add and remove the collider. shape() returns sizes
 * before scaling, and bounds() applies the object's scale, rotation and position to them.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_builder.h"

namespace engine {

Collider::~Collider() = default;

void Collider::setIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(Vec3 center) {
    center_ = center;
    shapeChanged();
}

void Collider::shapeChanged() {
    // A collider without a body has nothing to refresh, since its shape is read when a body is
    // built for it.
    if (!body_) return;
    if (PhysicsWorld* world = PhysicsWorld::find()) world->colliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The search starts at the collider's own object. A disabled Rigidbody is passed over, so the
    // collider can fall to one further up.
    for (const GameObject* g = gameObject(); g; g = g->parent())
        for (Rigidbody* rb : g->getComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    const Transform* t = transform();
    const auto scaled = physics_detail::scaleShape(shape(), t->lossyScale());
    const Quat rotation = t->rotation();
    return {t->position() + rotation * scaled.center, physics_detail::rotatedExtents(scaled, rotation)};
}

void Collider::onEnable() {
    PhysicsWorld::get().addCollider(*this);
}

void Collider::onDisable() {
    if (PhysicsWorld* world = PhysicsWorld::find()) world->removeCollider(*this);
}

void BoxCollider::setSize(Vec3 size) {
    size_ = size;
    shapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center();
    s.size = size_;
    return s;
}

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center();
    s.radius = radius_;
    return s;
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    if (axis < 0 || axis > 2) {
        log::warn("physics: capsule '" + name() + "' was given axis " + std::to_string(axis) +
                  "; it keeps axis " + std::to_string(direction_));
        return;
    }
    direction_ = axis;
    shapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center();
    s.radius = radius_;
    // A capsule cannot be shorter than its two caps: radius 0.5 with height 0.6 gives 1.0, a
    // sphere. The stored height_ stays 0.6.
    s.height = std::max(height_, radius_ * 2.0f);
    s.direction = direction_;
    return s;
}

}  // namespace engine
