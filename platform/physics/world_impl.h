#pragma once
// Private to platform/physics: how components map onto the simulation library's objects.
//
// Every simulated object is a Body: a static collider, a Rigidbody (its solid colliders are its parts), or a
// trigger collider of a Rigidbody, which rides along with the body as a sensor of its own (so one body can
// carry solid and trigger parts).
#include <memory>
#include <vector>

#include "platform/math/types.h"
#include "platform/physics/bullet.h"

namespace engine {
class Collider;
class Rigidbody;
class Joint;
class PhysicsWorld;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

// Set as the user pointer of every leaf shape, so the filter of compound parts can find their layers.
struct ShapeTag {
    const PhysicsWorld* world = nullptr;
    int layer = 0;
};

struct Part {
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<ShapeTag> tag;
    Vec3 builtScale{1, 1, 1};  // the world scale the shape was sized for
};

struct Body {
    enum class Kind { Static, Rigid, Sensor };
    Kind kind = Kind::Static;
    PhysicsWorld* world = nullptr;
    Rigidbody* rigidbody = nullptr;                 // Rigid and Sensor: the body it belongs to
    std::vector<Part> parts;                        // Static and Sensor: exactly one
    std::unique_ptr<btCompoundShape> compound;      // when there are two parts or more
    std::unique_ptr<btCollisionShape> placeholder;  // a rigid body with no solid part (collides with nothing)
    std::unique_ptr<btRigidBody> bt;
    btTransform localFrame = btTransform::getIdentity();  // simulation frame within the object's frame
    Vec3 lastPosition{0, 0, 0};  // the followed object's pose as last read or written
    Quat lastRotation{1, 0, 0, 0};
    Vec3 velocityBefore{0, 0, 0};  // linear velocity at the start of the step
    int depth = 0;                 // of the followed object in its hierarchy (parents are written first)
    bool inWorld = false;
    bool needsRebuild = true;
    bool placed = false;  // has been put at its object's pose once
    bool warnedPose = false;
    uint32_t layerBits = 0;

    // The object whose pose this body follows (and, when free, writes).
    Transform* followed() const;
    bool isFree() const;
    // The part a contact or a ray hit names by its child index.
    const Part* partAt(int childIndex) const;
};

struct JointRecord {
    Joint* joint = nullptr;
    Body* a = nullptr;
    Body* b = nullptr;  // null: tied to the world
    std::unique_ptr<btTypedConstraint> constraint;
};

}  // namespace engine::physics_detail
