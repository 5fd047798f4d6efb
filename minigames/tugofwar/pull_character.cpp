#include "minigames/tugofwar/pull_character.h"

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

namespace Game13 {

void PullCharacter::onStart() {
    SetRagdoll(false);
}

void PullCharacter::SetRagdoll(bool val) {
    if (val && ragdoll_) return;  // already limp: its parts are left as they lie
    if (Animator) Animator->setEnabled(!val);
    const engine::Vec3 carried =
        Rigidbody && !Rigidbody->isKinematic() ? Rigidbody->velocity() : engine::Vec3(0, 0, 0);
    for (const auto& part : ArrRigidbodies) {
        if (!part) continue;
        part->setIsKinematic(!val);
        if (val) {
            part->setUseGravity(true);
            part->setVelocity(carried);
        }
    }
    if (!val && Collider) Collider->setEnabled(true);
    if (val && Rigidbody) {
        // The limp body is what is seen from now on; the main body stops where it is and touches nothing.
        Rigidbody->setIsKinematic(true);
        if (Collider) Collider->setEnabled(false);
    }
    ragdoll_ = val;
}

void PullCharacter::Break() {
    SetRagdoll(true);
    broken_ = true;
    if (engine::GameObject* blood = GOBlood.get()) {
        // The blood shows where the body lies.
        if (!ArrRigidbodies.empty() && ArrRigidbodies.front())
            blood->transform()->setPosition(ArrRigidbodies.front()->transform()->position());
        blood->setActive(true);
    }
}

void PullCharacter::onCollisionEnter(const engine::Collision& collision) {
    if (broken_ || !collision.gameObject || collision.gameObject->tag() != kBreakTag) return;
    Break();
}

}  // namespace Game13
