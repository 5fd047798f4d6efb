/*
 * Animator and bodies are switched to opposite states, so pose and physics do not both drive the
 * parts; empty references are skipped, so a figure without an animator can still fall.
 */
#include "shell/utility/ragdoll_switcher.h"

#include "platform/anim/animator.h"
#include "platform/physics/rigidbody.h"

void RagdollSwitcher::SetData(engine::Animator* newAnimator, const std::vector<engine::Rigidbody*>& bodies) {
    animator = newAnimator;
    // Replaces the earlier list instead of adding to it.
    rigidbodies.assign(bodies.begin(), bodies.end());
}

void RagdollSwitcher::SetRagdoll(bool enableValue) {
    if (animator) animator->setEnabled(!enableValue);
    for (const auto& body : rigidbodies)
        if (body) body->setIsKinematic(!enableValue);
}
