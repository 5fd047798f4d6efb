/*
 * Moves the player's figure by the joystick, bites what stands in front of it and handles its
 * death and revival. SetData sets the walk, onUpdate keeps the "Attack" flag current, and
 * AttackDone does the killing, so raising the flag harms nobody by itself. onLateUpdate then turns
 * the figure along its velocity and aims the arrow. Bites on the player arrive through BittenBy,
 * and Die decides whether they count.
 */
#include "minigames/arcade/imposter/player.h"

#include <cmath>
#include <limits>
#include <vector>

#include "minigames/arcade/imposter/attack_area.h"
#include "minigames/arcade/imposter/controller.h"
#include "minigames/arcade/imposter/enemy.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/nav/nav_mesh_agent.h"
#include "shell/sound/sound_manager.h"

namespace {

constexpr auto Game = arcade::Live<Imposter_Controller>;

bool Playing() {
    const Imposter_Controller* game = Game();
    return game && game->IsPlaying();
}

}  // namespace

void Imposter_Player::StartGame() {
    Imposter_Character::StartGame();
    if (NavAgent) NavAgent->updateRotation = false;  // the player faces its velocity itself
}

void Imposter_Player::SetData(engine::Vec2 joystick) {
    const engine::Vec3 here = Position();
    steering_ = std::sqrt(joystick.x * joystick.x + joystick.y * joystick.y) >= kDeadZone;
    // Measured from the present position on each call, so the target stays ahead while the stick
    // is held. A stick at (0.6, 0.8) sets it 3 units away at (1.8, 2.4); one at (0.05, 0) is in
    // the dead zone, and the target becomes the player's own place, which ends the walk.
    Des = steering_ ? here + engine::Vec3(kStride * joystick.x, 0, kStride * joystick.y) : here;
    if (NavAgent) {
        NavAgent->setDestination(Des);
        if (Animator) Animator->setFloat("Speed", engine::magnitude(NavAgent->velocity()));
    }
}

void Imposter_Player::onUpdate() {
    switch (MyStateVal) {
        case MyState::Idle:
        case MyState::Run:
            UpdateAttack();
            break;
        case MyState::Immortal:
            // Protection does not stop the player from biting.
            UpdateAttack();
            counterImmortal -= engine::Time::deltaTime();
            if (counterImmortal <= 0) {
                counterImmortal = std::numeric_limits<float>::max();
                MyStateVal = MyState::Idle;
            }
            break;
        default:
            break;
    }
}

bool Imposter_Player::CheckAttack(const Imposter_Character& character) const {
    if (character.IsDead) return false;
    return AttackArea && AttackArea->CheckInside(character.transform());
}

void Imposter_Player::UpdateAttack() {
    if (!Playing()) return;
    bool prey = false;
    for (const Imposter_Enemy* enemy : Game()->LiveEnemies()) {
        if (CheckAttack(*enemy)) {
            prey = true;
            break;
        }
    }
    // Written every frame with the current answer, so the flag drops by itself once nobody is in
    // front. Unlike a crowd figure, the player changes no state and keeps walking.
    if (Animator) Animator->setBool("Attack", prey);
}

void Imposter_Player::AttackDone() {
    if (Imposter_Controller* game = Game()) {
        // Victims first: each kill takes its figure out of the list being read.
        std::vector<Imposter_Enemy*> victims;
        for (Imposter_Enemy* enemy : game->LiveEnemies())
            if (CheckAttack(*enemy)) victims.push_back(enemy);
        for (Imposter_Enemy* victim : victims) {
            // EnemyDead takes a figure just while the level is played, so the kill is counted by
            // comparing IsDead before and after the call.
            const bool wasListed = !victim->IsDead;
            game->EnemyDead(*victim);
            if (wasListed && victim->IsDead) ++CurKill;
        }
    }
    if (AttackArea) AttackArea->AttackDone();
    // Computed from the total rather than from the last scale, so a bite that misses does not add
    // growth. With KillScaleUp at 0.05, three kills would give 1.15.
    const float scale = 1 + KillScaleUp * static_cast<float>(CurKill);
    transform()->setLocalScale({scale, scale, scale});
    SoundManager::PlaySFX(SFXID::Bite);
}

void Imposter_Player::onLateUpdate() {
    // Turned by its own walk only: a nudge from a figure passing by does not spin a player standing still.
    if (steering_ && NavAgent && NavAgent->isActiveAndEnabled()) {
        const engine::Vec3 velocity = NavAgent->velocity();
        // A near-zero velocity has no direction to face, so the figure keeps its last one.
        if (engine::sqrMagnitude(velocity) >= 1e-10f) transform()->setForward({velocity.x, 0, velocity.z});
    }
    UpdateRada();
}

void Imposter_Player::UpdateRada() {
    const Imposter_Controller* game = Game();
    // With no figure left, desRadaForward is not touched and the arrow keeps its last direction.
    if (game) {
        const engine::Vec3 here = Position();
        float nearest = std::numeric_limits<float>::max();
        for (const Imposter_Enemy* enemy : game->LiveEnemies()) {
            const float d = engine::distance(enemy->transform()->position(), here);
            if (d < nearest) {
                nearest = d;
                desRadaForward = enemy->transform()->position() - here;
            }
        }
    }
    // The height difference is dropped so the arrow stays level; a figure on the very same spot
    // leaves no direction and is skipped below.
    const engine::Vec3 flat{desRadaForward.x, 0, desRadaForward.z};
    if (Rada && engine::sqrMagnitude(flat) > 1e-10f) Rada->setForward(flat);
}

void Imposter_Player::Die() {
    // Die can refuse: outside play, when already dead, or under protection. Callers must check
    // IsDead afterwards.
    if (!Playing() || IsDead || MyStateVal == MyState::Immortal) return;
    IsDead = true;
    SetMyState(MyState::Die);
    Vanish();
}

void Imposter_Player::BittenBy(Imposter_Enemy& biter) {
    const bool wasAlive = !IsDead;
    Die();
    // Remembers the biter just when this bite ended the run. A bite under protection leaves Biter
    // empty, and a later bite cannot replace the first.
    if (wasAlive && IsDead) Biter = &biter;
}

void Imposter_Player::Revive() {
    IsDead = false;
    Biter = {};
    // Set before the state becomes Immortal, because onUpdate counts it down there and ends the
    // protection at zero.
    counterImmortal = kImmortalSeconds;
    UpdateAttack(0);
    SetMyState(MyState::Immortal);
    if (EffectDead) EffectDead->setActive(false);
    gameObject()->setActive(true);
}
