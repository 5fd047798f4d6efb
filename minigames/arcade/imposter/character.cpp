/*
 * Holds what the player's figure and the crowd's have in common: state changes that also settle
 * the heading Des, the bite's progress handed on to the area's marker, and the vanish.
 */
#include "minigames/arcade/imposter/character.h"

#include "minigames/arcade/imposter/attack_area.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"

void Imposter_Character::StartGame() {
    IsDead = false;
    if (NavAgent) NavAgent->setEnabled(true);
}

// Entering a standing state makes the present spot the heading, so an old goal is not taken up
// again later; Run and Immortal leave Des as it was. Setting the current state again changes
// nothing.
void Imposter_Character::SetMyState(MyState state) {
    if (MyStateVal == state) return;
    MyStateVal = state;
    if (state == MyState::Idle || state == MyState::Attack || state == MyState::Die || state == MyState::Win)
        Des = Position();
}

void Imposter_Character::Win() {
    Des = Position();
    if (NavAgent) NavAgent->setDestination(Des);
}

void Imposter_Character::UpdateAttack(float normalizedTime) {
    if (AttackArea) AttackArea->UpdateAttack(normalizedTime);
}

void Imposter_Character::Vanish() {
    if (EffectDead) {
        EffectDead->transform()->setParent(transform()->parent());
        // Where the figure is now: after a revive the effect of the first death no longer rides along.
        EffectDead->transform()->setPosition(Position());
        EffectDead->setActive(true);
    }
    // Comes last: an effect still parented to the figure would be hidden along with it.
    gameObject()->setActive(false);
}

engine::Vec3 Imposter_Character::Position() const {
    return transform()->position();
}

const char* Imposter_Character::StateName(MyState state) {
    switch (state) {
        case MyState::Idle:
            return "Idle";
        case MyState::Run:
            return "Run";
        case MyState::Attack:
            return "Attack";
        case MyState::Die:
            return "Die";
        case MyState::Win:
            return "Win";
        case MyState::Immortal:
            return "Immortal";
    }
    return "";
}
