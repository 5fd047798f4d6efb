/*
 * Applies a rigidbody's script calls to its Bullet body while that body is in the world.
 * Otherwise, linear and angular velocity go into pending fields, which the getters read back, and
 * continuous forces and all torques are dropped. Settings such as mass and drag are stored here
 * first, then the world is told through rigidbodyModeChanged once body_ is set. Enabling and
 * disabling register and unregister the component with the world.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"

namespace engine {
namespace {

// One NaN or infinite component makes the sum NaN or infinite, so a single test covers all three.
bool finite(Vec3 v) {
    return std::isfinite(v.x + v.y + v.z);
}

// Null means there is nothing to simulate right now; callers then use the pending values or do
// nothing.
btRigidBody* simulated(physics_detail::Body* body) {
    return body && body->bt && body->inWorld ? body->bt.get() : nullptr;
}

}  // namespace

Rigidbody::~Rigidbody() = default;

void Rigidbody::setMass(float mass) {
    // The floor keeps the division by mass_ in addForce finite: 0 becomes 0.0001, while NaN
    // becomes 1.
    mass_ = std::isfinite(mass) ? std::max(mass, 1e-4f) : 1.0f;
    if (body_) PhysicsWorld::get().rigidbodyModeChanged(*this);
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (body_) PhysicsWorld::get().rigidbodyModeChanged(*this);
}

void Rigidbody::setUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    if (body_) PhysicsWorld::get().rigidbodyModeChanged(*this);
}

void Rigidbody::setDrag(float drag) {
    drag_ = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
    if (body_) PhysicsWorld::get().rigidbodyModeChanged(*this);
}

void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
    if (body_) PhysicsWorld::get().rigidbodyModeChanged(*this);
}

void Rigidbody::setConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    if (body_) PhysicsWorld::get().rigidbodyModeChanged(*this);
}

Vec3 Rigidbody::velocity() const {
    if (btRigidBody* bt = simulated(body_)) return physics_detail::fromBt(bt->getLinearVelocity());
    return pendingVelocity_;
}

void Rigidbody::setVelocity(Vec3 velocity) {
    if (isKinematic_ || !finite(velocity)) return;  // a kinematic body's velocity is how its object moves
    if (btRigidBody* bt = simulated(body_)) {
        bt->setLinearVelocity(physics_detail::toBt(velocity));
        // Bullet does not move a sleeping body, so a non-zero velocity must wake it; setting zero
        // lets a sleeper rest.
        if (glm::dot(velocity, velocity) > 0) bt->activate(true);
        return;
    }
    pendingVelocity_ = velocity;
}

Vec3 Rigidbody::angularVelocity() const {
    if (btRigidBody* bt = simulated(body_)) return physics_detail::fromBt(bt->getAngularVelocity());
    return pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 velocity) {
    if (isKinematic_ || !finite(velocity)) return;
    if (btRigidBody* bt = simulated(body_)) {
        bt->setAngularVelocity(physics_detail::toBt(velocity));
        if (glm::dot(velocity, velocity) > 0) bt->activate(true);
        return;
    }
    pendingAngularVelocity_ = velocity;
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (isKinematic_ || !finite(force)) return;
    btRigidBody* bt = simulated(body_);
    const btVector3 f = physics_detail::toBt(force);
    switch (mode) {
        case ForceMode::Force:
            if (bt) bt->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides force by mass, so multiplying first cancels that: an acceleration of
            // 10 at mass 2 is applied as 20.
            if (bt) bt->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            // Without a simulated body the impulse becomes a velocity change: 6 at mass 3 adds 2
            // to the pending velocity.
            if (bt)
                bt->applyCentralImpulse(f);
            else
                pendingVelocity_ += force / mass_;
            break;
        case ForceMode::VelocityChange:
            // setLinearVelocity ignores the linear factor, so it is applied here to keep an axis
            // with factor 0 from gaining speed.
            if (bt)
                bt->setLinearVelocity(bt->getLinearVelocity() + f * bt->getLinearFactor());
            else
                pendingVelocity_ += force;
            break;
    }
    if (bt) bt->activate(true);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (isKinematic_ || !finite(torque)) return;
    btRigidBody* bt = simulated(body_);
    if (!bt) return;
    const btVector3 t = physics_detail::toBt(torque);
    switch (mode) {
        case ForceMode::Force:
            bt->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Inverting the world inverse inertia gives the inertia tensor, which turns the wanted
            // angular acceleration into a torque.
            bt->applyTorque(bt->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse:
            bt->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            bt->setAngularVelocity(bt->getAngularVelocity() + t * bt->getAngularFactor());
            break;
    }
    bt->activate(true);
}

void Rigidbody::addExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (isKinematic_ || !std::isfinite(force + radius + upwardsModifier) || !finite(centre)) return;
    const Vec3 com = worldCenterOfMass();
    const float d = glm::distance(com, centre);
    float magnitude = force;
    // Strength falls off linearly to zero at the radius: force 100, radius 5, distance 2 gives 60.
    // A radius of zero or less means full strength at any distance.
    if (radius > 0) {
        if (d >= radius) return;
        magnitude = force * (1.0f - d / radius);
    }
    // Lowering the blast point tilts only the direction; the falloff still uses the real centre. A
    // body 3 to the side with modifier 4 is pushed along (0.6, 0.8, 0).
    const Vec3 blastPoint = centre - Vec3(0, upwardsModifier, 0);
    const Vec3 away = com - blastPoint;
    const float length = glm::length(away);
    // A body right on the blast point has no direction away from it, so it goes straight up.
    const Vec3 direction = length > 1e-6f ? away / length : Vec3(0, 1, 0);
    addForce(direction * magnitude, mode);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    const Transform* t = transform();
    // The local frame's origin is the centre of mass relative to the object, so it is rotated into
    // world space but not scaled.
    if (body_) return t->position() + t->rotation() * physics_detail::fromBt(body_->localFrame.getOrigin());
    return t->position();
}

void Rigidbody::sleep() {
    if (btRigidBody* bt = simulated(body_); bt && !isKinematic_) {
        bt->setLinearVelocity(btVector3(0, 0, 0));
        bt->setAngularVelocity(btVector3(0, 0, 0));
        // Forcing the state overrides even a body set never to deactivate, which
        // setActivationState would leave alone.
        bt->forceActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::wakeUp() {
    if (btRigidBody* bt = simulated(body_); bt && !isKinematic_) bt->activate(true);
}

bool Rigidbody::isSleeping() const {
    btRigidBody* bt = simulated(body_);
    return bt && !isKinematic_ && bt->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::onEnable() {
    PhysicsWorld::get().addRigidbody(*this);
}

void Rigidbody::onDisable() {
    // find() is used so that disabling never creates a world just to remove a body from it.
    if (PhysicsWorld* world = PhysicsWorld::find()) world->removeRigidbody(*this);
}

}  // namespace engine
