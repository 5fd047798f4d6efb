#pragma once
// Private to platform/physics: collider shapes sized by an object's world scale.
#include <memory>

#include "platform/math/types.h"
#include "platform/physics/bullet.h"
#include "platform/physics/collider.h"

namespace engine::physics_detail {

// A shape's dimensions after scaling (sizes are kept above a small minimum so no shape is degenerate).
struct ScaledShape {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box
    float radius = 0.5f;                 // sphere, capsule
    float halfSegment = 0.5f;            // capsule: half the distance between the cap centres
    int direction = 1;                   // capsule axis
    Vec3 center{0, 0, 0};                // in the object's frame, scaled
};

ScaledShape scaleShape(const ColliderShape& shape, Vec3 scale);
std::unique_ptr<btCollisionShape> makeShape(const ScaledShape& shape);
float shapeVolume(const ScaledShape& shape);
// World-space half sizes of the box around the shape turned by `rotation`.
Vec3 rotatedExtents(const ScaledShape& shape, Quat rotation);

}  // namespace engine::physics_detail
