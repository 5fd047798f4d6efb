#pragma once
// What a contact callback and a ray cast report.
#include "platform/math/types.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

// A solid contact, as seen by one side; every field but the point describes the other side.
struct Collision {
    Collider* collider = nullptr;      // the other side's collider
    Rigidbody* rigidbody = nullptr;    // the body that collider is a part of (null when it is static)
    GameObject* gameObject = nullptr;  // the other collider's object
    Vec3 point{0, 0, 0};               // where they touch, world space
    Vec3 normal{0, 0, 0};              // unit, pointing from the other side toward this one
    Vec3 relativeVelocity{0, 0, 0};    // the other side's velocity minus this side's, just before they met
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};  // surface normal at the point, facing the ray's origin side
    float distance = 0;    // from the ray's origin
};

}  // namespace engine
