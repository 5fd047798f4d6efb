#pragma once
// PhysicsWorld: the rigid-body simulation of one engine (made on first use by any physics component).
//
// Each engine fixed step (0.02 s) runs exactly one physics step, in this order:
//   1. bodies, parts and joints that changed are rebuilt (colliders added, removed, resized, switched)
//   2. static and kinematic bodies are moved to their objects' world poses; free bodies whose objects a
//      script moved are teleported there
//   3. one simulation step (gravity, forces, contacts, joints)
//   4. free bodies write their poses to their objects (parents before children)
//   5. contacts that began in this step are reported: onTriggerEnter / onCollisionEnter on the behaviours of
//      both objects, and on the rigidbody's object too when the collider is on a child of it
//
// Contacts: a trigger pair reports when at least one side is a trigger and at least one side belongs to a
// Rigidbody (kinematic ones count); a solid pair reports only when at least one side is free. A touch is
// reported once, in the step it begins; it can be reported again after the two have come apart. Callbacks may
// destroy objects or switch flags: every contact of the step is gathered before the first callback runs.
//
// Layers: objects are on layers 0..31; a pair of layers collides unless switched off with setLayerCollision,
// which also parts touching pairs at once. A rigidbody's parts each use their own object's layer.
//
// Taps: a pointer press that no interface element took casts a ray from the main camera and calls onTap() on
// every enabled behaviour of the object whose collider it hits first (triggers included).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/math/ray.h"
#include "platform/math/types.h"
#include "platform/physics/collision.h"

namespace engine {

class Collider;
class Rigidbody;
class Joint;

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr int kLayerCount = 32;

class PhysicsWorld final : public System {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current engine's world, made on first use.
    static PhysicsWorld& get();
    // The current engine's world if it has been made, else null.
    static PhysicsWorld* find();

    int order() const override { return system_order::kPhysics; }
    void fixedStep(float dt) override;
    void shutdown() override;

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 gravity);

    // Layer collision matrix (symmetric); every pair collides at first. Out-of-range layers are logged and
    // ignored.
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;
    // True when some layer in maskA collides with some layer in maskB.
    bool layerMasksCollide(uint32_t maskA, uint32_t maskB) const;
    // Layer names, set by a scene so its scripts can look a layer up by name. Layer 0 is "Default" until
    // renamed; an out-of-range layer or an empty name is logged and ignored.
    void setLayerName(int layer, std::string name);
    // The layer of that name, or -1 when no layer has it.
    int nameToLayer(std::string_view name) const;

    // The nearest collider (trigger or solid) on a layer in `layerMask` that the ray meets within
    // `maxDistance`. Poses moved since the last step are taken into account.
    bool raycast(const Ray& ray, float maxDistance, RaycastHit& out, uint32_t layerMask = kAllLayers);
    // Every collider the ray meets within `maxDistance`, nearest first.
    std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance, uint32_t layerMask = kAllLayers);

    // Physics steps run so far.
    uint64_t stepCount() const { return steps_; }

    // Called by the components.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderChanged(Collider& collider);
    void addRigidbody(Rigidbody& body);
    void removeRigidbody(Rigidbody& body);
    void rigidbodyModeChanged(Rigidbody& body);  // kinematic switch, gravity, mass, drag, constraints
    void addJoint(Joint& joint);
    void removeJoint(Joint& joint);

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
    Vec3 gravity_{0, -9.81f, 0};
    std::array<uint32_t, kLayerCount> layerMatrix_;  // bit b of row a: layers a and b collide
    std::array<std::string, kLayerCount> layerNames_{"Default"};
    uint64_t steps_ = 0;
};

}  // namespace engine
