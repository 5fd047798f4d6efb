/*
 * Passes each animation request on to the animator as parameters and remembers it, so the last
 * request can be read back even when no animator was found.
 */
#include "minigames/redlight/character_animator.h"

#include <array>

#include "minigames/common/state_names.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"

namespace Game2 {

void CharacterAnimatorController::onCreate() {
    if (!anim) anim = gameObject()->getComponentInChildren<engine::Animator>(true);
}

void CharacterAnimatorController::PlayAnimByParam(ANIM_PARAM type, bool blend) {
    current_ = type;
    if (!anim) return;
    anim->setInteger("Param_Anim", static_cast<int>(type));
    anim->setTrigger("ChangeAnim");
    // The upper bound is excluded, so Blend becomes 0, 1 or 2; without blend it keeps its earlier
    // value.
    if (blend) anim->setFloat("Blend", static_cast<float>(engine::Random::range(0, 3)));
}

const char* AnimParamName(CharacterAnimatorController::ANIM_PARAM type) {
    static constexpr std::array<const char*, 5> kNames = {"IDLE", "RUN", "STOP", "SCROLL_DANCE", "DEAD"};
    return minigames::NameIn(kNames, type);
}

}  // namespace Game2
