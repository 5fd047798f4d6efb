#pragma once
// Rigidbody: makes its object (with the colliders on it and on its children) one moving physics body.
//
// - Free (not kinematic): gravity, forces and contacts move it; after each physics step its pose is written
//   to its object. A script that moves the object teleports the body there (velocity kept).
// - Kinematic: it follows its object, which scripts, tweens or agents move; it pushes free bodies, raises
//   triggers, and is moved by nothing. Forces do nothing to it.
// A child object with a Rigidbody of its own is a body of its own (ragdoll parts), not a part of this one.
// Settings may be made before the component is enabled; they apply when it joins the world.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/math/types.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct Body;
}

enum class ForceMode {
    Force,           // newtons, over one physics step (mass matters)
    Acceleration,    // metres per second², over one physics step (mass ignored)
    Impulse,         // newton-seconds, at once (mass matters)
    VelocityChange,  // metres per second, at once (mass ignored)
};

// Freeze flags: the body neither moves along nor turns about the flagged world axes.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool hasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

class Rigidbody final : public Component {
  public:
    ~Rigidbody() override;

    // Kilograms; at least 1e-4.
    float mass() const { return mass_; }
    void setMass(float mass);

    bool isKinematic() const { return isKinematic_; }
    // Free → kinematic stops it dead; kinematic → free starts it at rest from its object's current pose.
    void setIsKinematic(bool kinematic);

    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);

    // Metres per second, world space. A kinematic body reports how fast its object moved in the last step.
    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    // Radians per second about each world axis.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 velocity);

    // Slowing of the linear / angular speed, per second: each step divides the speed by (1 + drag × step).
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);

    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints constraints);

    // Pushes the body at its centre of mass (no turn). Nothing happens to a kinematic body.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Turns the body about a world axis; the units follow `mode` as for addForce.
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // A blast at `centre`. The body at distance d (from `centre` to its centre of mass) gets a push of
    // magnitude force × (1 − d / radius) when d < radius and none beyond; a radius of 0 or less reaches
    // every distance at full force. The direction runs from the blast point to the centre of mass, where the
    // blast point is `centre` moved down by `upwardsModifier`, so a positive modifier throws bodies upward
    // as well as away. A body exactly at the blast point is thrown straight up. Nothing happens to a
    // kinematic body.
    void addExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Impulse);

    // World position of the centre of mass (the middle of its solid colliders).
    Vec3 worldCenterOfMass() const;

    // A sleeping body is left out of the simulation until something touches it or wakeUp() is called.
    void sleep();
    void wakeUp();
    bool isSleeping() const;

    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsWorld;
    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vec3 pendingVelocity_{0, 0, 0};  // kept while the body is not in the world
    Vec3 pendingAngularVelocity_{0, 0, 0};
    physics_detail::Body* body_ = nullptr;
};

}  // namespace engine
