/*
 * Walks the parts of a figure and switches the joints, colliders and rigidbodies on them together,
 * so the figure is either wholly in the physics world or wholly out of it.
 */
#include "minigames/redlight/ragdoll_bodies.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigidbody.h"

namespace Game2 {

void SetRagdollInWorld(engine::GameObject& figure, bool inWorld) {
    figure.visit(true, [inWorld](const engine::GameObject& part) {
        for (auto* c : part.getComponents<engine::Joint>()) c->setEnabled(inWorld);
        for (auto* c : part.getComponents<engine::Collider>()) c->setEnabled(inWorld);
        for (auto* c : part.getComponents<engine::Rigidbody>()) c->setEnabled(inWorld);
        return true;
    });
}

}  // namespace Game2
