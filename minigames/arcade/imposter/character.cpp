/*
 * Holds what the player and the crowd share: going on and off the navigation floor, changing
 * state, passing the bite's progress to the area's marker, and vanishing. Des is the common
 * heading, which the standing states pin to the spot.
 */
#include "minigames/arcade/imposter/character.h"

#include <array>

#include "minigames/arcade/imposter/attack_area.h"
#include "minigames/common/state_names.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"

void Imposter_Character::StartGame() {
    IsDead = false;
    if (NavAgent) NavAgent->setEnabled(true);
}

void Imposter_Character::SetMyState(MyState state) {
    if (MyStateVal == state) return;
    MyStateVal = state;
    // Only Des changes here; the agent hears of it when someone calls setDestination(), as Win()
    // does.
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
        // Moved out before the figure is switched off, since a child of an inactive object would
        // not show.
        EffectDead->transform()->setParent(transform()->parent());
        // Where the figure is now: after a revive the effect of the first death no longer rides along.
        EffectDead->transform()->setPosition(Position());
        EffectDead->setActive(true);
    }
    gameObject()->setActive(false);
}

engine::Vec3 Imposter_Character::Position() const {
    return transform()->position();
}

const char* Imposter_Character::StateName(MyState state) {
    // Indexed by the enum's value, so the order must match MyState.
    static constexpr std::array<const char*, 6> kNames = {"Idle", "Run", "Attack", "Die", "Win", "Immortal"};
    return minigames::NameIn(kNames, state);
}
