/*
 * Turns Bullet's contact manifolds into callbacks for touches that have just begun. collect()
 * reduces the manifold points to pairs of colliders, compares them with the sorted pairs of its
 * previous run and queues the new ones. deliver() then tells the behaviours on both sides. The
 * queue holds object references and copied contact data instead of manifold pointers, because
 * callbacks may destroy what the manifolds describe.
 */
#include "platform/physics/contact_reporter.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_impl.h"

namespace engine::physics_detail {
namespace {

struct PartPair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    float distance = 1e30f;
    // Points into the manifold being read, so it is used before the loop moves to the next one.
    const btManifoldPoint* deepest = nullptr;
};

bool isFreeBody(const Rigidbody* rb) {
    return rb && !rb->isKinematic();
}

}  // namespace

void ContactReporter::collect(btCollisionDispatcher& dispatcher) {
    scratch_.clear();
    began_.clear();
    std::vector<PartPair> pairs;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        if (manifold->getNumContacts() == 0) continue;
        const auto* bodyA = static_cast<const Body*>(manifold->getBody0()->getUserPointer());
        const auto* bodyB = static_cast<const Body*>(manifold->getBody1()->getUserPointer());
        if (!bodyA || !bodyB) continue;

        // A touch begins when the solver first acts on a pair: its points lie within the contact margin of a
        // few millimetres (so the velocities of that step are the ones the bodies met with). Points further
        // out are predictions for fast bodies, not contacts.
        const float margin = manifold->getContactBreakingThreshold();
        // One manifold may hold several part pairs of two compound bodies.
        pairs.clear();
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& point = manifold->getContactPoint(i);
            if (point.getDistance() > margin) continue;
            const Part* partA = bodyA->partAt(point.m_index0);
            const Part* partB = bodyB->partAt(point.m_index1);
            if (!partA || !partB) continue;
            auto it = std::find_if(pairs.begin(), pairs.end(), [&](const PartPair& p) {
                return p.a == partA->collider && p.b == partB->collider;
            });
            if (it == pairs.end()) it = pairs.insert(pairs.end(), PartPair{partA->collider, partB->collider});
            if (point.getDistance() < it->distance) {
                it->distance = point.getDistance();
                it->deepest = &point;
            }
        }

        for (const PartPair& pair : pairs) {
            const bool trigger = pair.a->isTrigger() || pair.b->isTrigger();
            const Rigidbody* rbA = bodyA->rigidbody;
            const Rigidbody* rbB = bodyB->rigidbody;
            // A trigger needs a Rigidbody on either side, kinematic or not; a solid contact needs
            // one that is not kinematic. A kinematic body resting on a static collider is
            // therefore not reported.
            if (trigger && !rbA && !rbB) continue;
            if (!trigger && !isFreeBody(rbA) && !isFreeBody(rbB)) continue;

            const uint64_t idA = pair.a->instanceId(), idB = pair.b->instanceId();
            // Sorting the ids makes the key independent of which side Bullet calls A: ids 9 and 4
            // give (4, 9) either way. The trigger flag is part of the key, so switching it makes
            // the pair count as new.
            const PairKey key{std::min(idA, idB), std::max(idA, idB), trigger};
            const bool wasTouching = std::binary_search(touching_.begin(), touching_.end(), key);
            // Pairs that go on touching are recorded too; otherwise they would be reported again
            // at every second step.
            scratch_.push_back(key);
            if (wasTouching) continue;

            const btManifoldPoint& p = *pair.deepest;
            Began contact;
            contact.trigger = trigger;
            contact.a = pair.a;
            contact.b = pair.b;
            contact.point = (fromBt(p.getPositionWorldOnA()) + fromBt(p.getPositionWorldOnB())) * 0.5f;
            contact.normalTowardA = fromBt(p.m_normalWorldOnB);
            contact.velocityA = bodyA->velocityBefore;
            contact.velocityB = bodyB->velocityBefore;
            began_.push_back(contact);
        }
    }
    std::sort(scratch_.begin(), scratch_.end());
    scratch_.erase(std::unique(scratch_.begin(), scratch_.end()), scratch_.end());
    // The sorted list becomes the reference for the next binary search. Pairs missing from it have
    // parted, so a later touch begins anew.
    touching_.swap(scratch_);
}

void ContactReporter::deliver() {
    // Callbacks may step nothing, but they may destroy and disable: work on a copy of the queue.
    const std::vector<Began> queue = std::move(began_);
    began_.clear();
    for (const Began& contact : queue) {
        deliverSide(contact, true);
        deliverSide(contact, false);
    }
}

void ContactReporter::deliverSide(const Began& contact, bool toA) {
    const Ref<Collider>& self = toA ? contact.a : contact.b;
    const Ref<Collider>& other = toA ? contact.b : contact.a;
    if (!self || !other) return;

    // The collider's own object hears first, then the object of its Rigidbody if that is a
    // different one.
    std::vector<Ref<GameObject>> receivers{self->gameObject()};
    if (Rigidbody* rb = self->attachedRigidbody(); rb && rb->gameObject() != self->gameObject())
        receivers.emplace_back(rb->gameObject());

    for (const Ref<GameObject>& receiver : receivers) {
        if (!receiver) continue;
        std::vector<Ref<Behaviour>> behaviours;
        for (Behaviour* b : receiver->getComponents<Behaviour>()) behaviours.emplace_back(b);
        for (const Ref<Behaviour>& ref : behaviours) {
            // Checked before each callback, because the previous one may have destroyed or
            // disabled either collider.
            if (!self || !other || !self->isActiveAndEnabled() || !other->isActiveAndEnabled()) return;
            Behaviour* behaviour = ref.get();
            if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
            if (contact.trigger) {
                behaviour->onTriggerEnter(*other);
                continue;
            }
            Collision collision;
            collision.collider = other.get();
            collision.rigidbody = other->attachedRigidbody();
            collision.gameObject = other->gameObject();
            collision.point = contact.point;
            collision.normal = toA ? contact.normalTowardA : -contact.normalTowardA;
            // Other side minus own side: if A falls at (0, -5, 0) onto a resting B, A receives (0,
            // 5, 0) and B receives (0, -5, 0).
            collision.relativeVelocity =
                toA ? contact.velocityB - contact.velocityA : contact.velocityA - contact.velocityB;
            behaviour->onCollisionEnter(collision);
        }
    }
}

void ContactReporter::clear() {
    touching_.clear();
    scratch_.clear();
    began_.clear();
}

}  // namespace engine::physics_detail
