/*
 * Passes an animation choice to the animator as parameters and keeps the last choice for
 * Current().
 */
#include "minigames/redlight/character_animator.h"

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"

namespace Game2 {

void CharacterAnimatorController::onCreate() {
    // An animator set beforehand is kept.
    if (!anim) anim = gameObject()->getComponentInChildren<engine::Animator>(true);
}

void CharacterAnimatorController::PlayAnimByParam(ANIM_PARAM type, bool blend) {
    // Recorded before the check, so Current() gives the last request even with no animator.
    current_ = type;
    if (!anim) return;
    // The number goes in before the trigger, so the change finds the new animation and not the
    // previous one.
    anim->setInteger("Param_Anim", static_cast<int>(type));
    anim->setTrigger("ChangeAnim");
    if (blend) anim->setFloat("Blend", static_cast<float>(engine::Random::range(0, 3)));
}

const char* AnimParamName(CharacterAnimatorController::ANIM_PARAM type) {
    using P = CharacterAnimatorController::ANIM_PARAM;
    switch (type) {
        case P::IDLE:
            return "IDLE";
        case P::RUN:
            return "RUN";
        case P::STOP:
            return "STOP";
        case P::SCROLL_DANCE:
            return "SCROLL_DANCE";
        case P::DEAD:
            return "DEAD";
        case P::Total:
            break;
    }
    return "";
}

}  // namespace Game2
