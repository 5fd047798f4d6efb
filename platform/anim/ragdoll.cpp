/*
 * Parts are stored with the local pose they have when added, and setRagdoll() switches them
 * between free physics and animation. Switching off makes the bodies kinematic and, if the figure
 * was down, runs standUp(), which takes a floor height from groundBelow() before it moves the
 * root. Bodies and hips are looked up through their Ref at each use, and a null result is skipped
 * or replaced by a fallback.
 */
#include "platform/anim/ragdoll.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {
namespace {

constexpr float kGroundProbeAbove = 0.5f;  // the probe starts a little above the hips
constexpr float kGroundProbeDepth = 50.0f;

}  // namespace

void Ragdoll::addPart(Rigidbody& part) {
    Transform* t = part.transform();
    parts_.push_back(Part{&part, t->localPosition(), t->localRotation()});
}

void Ragdoll::setHips(Transform& hips) {
    hips_ = &hips;
}

std::vector<Rigidbody*> Ragdoll::bodies() const {
    std::vector<Rigidbody*> out;
    out.reserve(parts_.size());
    for (const Part& p : parts_)
        if (Rigidbody* body = p.body.get()) out.push_back(body);
    return out;
}

void Ragdoll::setPartLayer(int layer) {
    for (Rigidbody* body : bodies()) body->gameObject()->setLayer(layer);
}

void Ragdoll::setRagdoll(bool on) {
    Animator* animator = gameObject()->getComponent<Animator>();
    if (on) {
        if (animator) animator->setEnabled(false);
        for (Rigidbody* body : bodies()) {
            body->setIsKinematic(false);
            body->setUseGravity(true);
            body->wakeUp();
        }
        ragdoll_ = true;
        return;
    }
    for (Rigidbody* body : bodies()) body->setIsKinematic(true);
    // A repeated setRagdoll(false) leaves the root and parts where they are, because standUp()
    // runs only after a fall.
    if (ragdoll_) standUp();
    ragdoll_ = false;
    if (animator) animator->setEnabled(true);
}

float Ragdoll::groundBelow(Vec3 point) const {
    const Transform* root = transform();
    if (PhysicsWorld* world = PhysicsWorld::find()) {
        // With the hips at y = 1 the ray starts at 1.5 and runs 50.5 units, down to y = -49.
        const Ray down{point + Vec3(0, kGroundProbeAbove, 0), Vec3(0, -1, 0)};
        for (const RaycastHit& hit : world->raycastAll(down, kGroundProbeAbove + kGroundProbeDepth)) {
            if (!hit.collider || hit.collider->isTrigger()) continue;
            if (hit.collider->transform()->isChildOf(*root)) continue;  // the figure's own parts
            // The first hit that passes both filters decides the height, so this relies on
            // raycastAll() listing nearer hits first.
            return hit.point.y;
        }
    }
    // Nothing solid below: stand where the lowest part lies.
    float lowest = point.y;
    for (Rigidbody* body : bodies()) lowest = std::min(lowest, body->transform()->position().y);
    return lowest;
}

void Ragdoll::standUp() {
    Transform* root = transform();
    Transform* hips = hips_.get();
    if (!hips) {
        log::warn("ragdoll on '" + name() + "' has no hips; the figure stands up where its root is");
    } else {
        // Copied before the root moves, since hips below the root in the hierarchy would be
        // carried along with it.
        const Vec3 lying = hips->position();
        root->setPosition({lying.x, groundBelow(lying), lying.z});
    }
    root->setEulerAngles({0, root->eulerAngles().y, 0});
    for (const Part& p : parts_) {
        if (Rigidbody* body = p.body.get()) {
            body->transform()->setLocalPosition(p.restPosition);
            body->transform()->setLocalRotation(p.restRotation);
        }
    }
}

}  // namespace engine
