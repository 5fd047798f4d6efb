/*
 * Links the timing of a bite to the character above the animated object. FindBiter looks the
 * character up and reports whether there is one; without it the bite lasts 0 seconds and neither
 * progress nor landing has an effect.
 */
#include "minigames/arcade/imposter/attack.h"

#include "minigames/arcade/imposter/character.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"

bool Imposter_Attack::FindBiter(engine::Animator& animator) {
    character = animator.gameObject()->getComponentInParent<Imposter_Character>();
    return static_cast<bool>(character);
}

float Imposter_Attack::BiteSeconds() const {
    return character ? character->TimeAttack : 0;
}

void Imposter_Attack::FollowBite(float progress) {
    if (character) character->UpdateAttack(progress);
}

void Imposter_Attack::LandBite() {
    if (character) character->AttackDone();
}

bool Imposter_Attack::WantsAnotherBite(const engine::Animator& animator) const {
    return animator.getBool("Attack");
}
