/*
 * Sizes collider shapes by an object's world scale and builds the matching Bullet shapes.
 * scaleShape comes first: it folds the scale into a ScaledShape, which makeShape, shapeVolume and
 * rotatedExtents then read without seeing the scale again. Those three ignore the scaled centre,
 * so placing the shape is left to the caller.
 */
#include "platform/physics/shape_builder.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {
namespace {

constexpr float kMinSize = 1e-3f;
constexpr float kDefaultMargin = 0.04f;

float largest(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}

}  // namespace

// Sizes use the absolute scale, so a mirrored object keeps positive dimensions, while the centre
// uses the signed scale and moves to the mirrored side.
ScaledShape scaleShape(const ColliderShape& shape, Vec3 scale) {
    const Vec3 s = glm::abs(scale);
    ScaledShape out;
    out.kind = shape.kind;
    out.center = shape.center * scale;
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            out.halfExtents = glm::max(glm::abs(shape.size) * s * 0.5f, Vec3(kMinSize));
            break;
        case ColliderShape::Kind::Sphere:
            // A sphere cannot become an ellipsoid here, so the largest axis scale sets its radius.
            out.radius = std::max(std::abs(shape.radius) * std::max({s.x, s.y, s.z}), kMinSize);
            break;
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(shape.direction, 0, 2);
            const float across = axis == 0   ? largest(s.y, s.z)
                                 : axis == 1 ? largest(s.x, s.z)
                                             : largest(s.x, s.y);
            out.direction = axis;
            out.radius = std::max(std::abs(shape.radius) * across, kMinSize);
            const float height = std::abs(shape.height) * s[axis];
            // The height includes both caps. With radius 0.5, height 2 along y and scale (1, 2,
            // 3), the radius is 1.5, the scaled height 4 and the half segment 2 − 1.5 = 0.5. A
            // capsule shorter than its caps ends at 0, which is a sphere.
            out.halfSegment = std::max(height * 0.5f - out.radius, 0.0f);
            break;
        }
    }
    return out;
}

std::unique_ptr<btCollisionShape> makeShape(const ScaledShape& shape) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(toBt(shape.halfExtents));
            // The margin lies inside the box; thin boxes need a thinner one to keep their size.
            const float thinnest = std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
            box->setMargin(std::min(kDefaultMargin, thinnest * 0.5f));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(shape.radius);
        case ColliderShape::Kind::Capsule: {
            // Bullet takes the distance between the cap centres, not the full height.
            const float cylinder = shape.halfSegment * 2.0f;
            if (shape.direction == 0) return std::make_unique<btCapsuleShapeX>(shape.radius, cylinder);
            if (shape.direction == 2) return std::make_unique<btCapsuleShapeZ>(shape.radius, cylinder);
            return std::make_unique<btCapsuleShape>(shape.radius, cylinder);
        }
    }
    return std::make_unique<btSphereShape>(shape.radius);
}

float shapeVolume(const ScaledShape& shape) {
    constexpr float kPi = 3.14159265f;
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            return 8.0f * shape.halfExtents.x * shape.halfExtents.y * shape.halfExtents.z;
        case ColliderShape::Kind::Sphere:
            return 4.0f / 3.0f * kPi * shape.radius * shape.radius * shape.radius;
        case ColliderShape::Kind::Capsule:
            return kPi * shape.radius * shape.radius *
                   (shape.halfSegment * 2.0f + 4.0f / 3.0f * shape.radius);
    }
    return 0;
}

Vec3 rotatedExtents(const ScaledShape& shape, Quat rotation) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    // Absolute matrix entries add up the reach along an axis whatever its sign: a box of half
    // sizes (2, 1, 1) turned 90° about z gets (1, 2, 1).
    const glm::mat3 a{glm::abs(r[0]), glm::abs(r[1]), glm::abs(r[2])};
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            return a * shape.halfExtents;
        case ColliderShape::Kind::Sphere:
            return Vec3(shape.radius);
        case ColliderShape::Kind::Capsule: {
            Vec3 segment{0, 0, 0};
            segment[shape.direction] = shape.halfSegment;
            // Only the segment needs turning; the caps reach one radius along each axis.
            return a * segment + Vec3(shape.radius);
        }
    }
    return Vec3(0);
}

}  // namespace engine::physics_detail
