/*
 * FindBiter stores the figure found above the animated object, and the other overrides pass the
 * bite's timing, progress and landing through that reference.
 */
#include "minigames/arcade/babyrun/attack.h"

#include "minigames/arcade/babyrun/enemy.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"

bool BabyRun_Attack::FindBiter(engine::Animator& animator) {
    enemy = animator.gameObject()->getComponentInParent<BabyRun_Enemy>();
    return static_cast<bool>(enemy);
}

// With no figure, the bite lasts 0 seconds.
float BabyRun_Attack::BiteSeconds() const {
    return enemy ? enemy->TimeAttack : 0;
}

void BabyRun_Attack::FollowBite(float progress) {
    if (enemy) enemy->UpdateAttack(progress);
}

void BabyRun_Attack::LandBite() {
    if (enemy) enemy->AttackDone();
}
