/*
 * Moves the figures, turns a ball's touch into a fall, and stands the player up again. A touch
 * enters through Behit and TakeHit decides whether it counts; if so, Ragdoll hands the body from
 * animation and navigation over to physics, and Revive hands it back. The controller steers the
 * player through SetData, while an enemy picks its own targets in onUpdate. Ragdoll and Revive
 * write MyStateVal directly instead of calling SetMyState, so they must themselves set up what
 * goes with the new state.
 */
#include "minigames/arcade/dodgebullets/character.h"

#include <array>
#include <cmath>
#include <limits>

#include "minigames/arcade/dodgebullets/cannon.h"
#include "minigames/arcade/dodgebullets/controller.h"
#include "minigames/common/state_names.h"
#include "platform/anim/animator.h"
#include "platform/anim/ragdoll.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/rigidbody.h"
#include "shell/sound/sound_manager.h"

namespace {

// The ball's direction of flight as the push of a hit (none for a direction too short to tell).
engine::Vec3 PushDirection(const Dodge_Bullets_CannonBall& ball) {
    const engine::Vec3 forward = ball.transform()->forward();
    const float length = glm::length(forward);
    return length > 1e-5f ? forward / length : engine::Vec3(0, 0, 0);
}

}  // namespace

// ---- Every figure ----------------------------------------------------------------------------------------

void Dodge_Bullets_Character::onCreate() {
    rigidbodies.clear();
    for (engine::Rigidbody* body : gameObject()->getComponentsInChildren<engine::Rigidbody>(true)) {
        body->setIsKinematic(true);
        rigidbodies.emplace_back(body);
    }
}

void Dodge_Bullets_Character::StartGame() {
    IsDead = false;
    if (NavAgent) NavAgent->setEnabled(true);
}

void Dodge_Bullets_Character::SetMyState(MyState state) {
    if (state == MyStateVal) return;
    MyStateVal = state;
    // Entering a state other than Run drops the old target. Run keeps Des, which the enemy's
    // onUpdate replaces when its counter runs out.
    if (state != MyState::Run) Des = transform()->position();
}

void Dodge_Bullets_Character::Win() {
    Des = transform()->position();
    if (NavAgent && NavAgent->enabled()) NavAgent->setDestination(Des);
    if (Animator) {
        Animator->setTrigger("Win");
        Animator->setFloat("WinType", static_cast<float>(engine::Random::range(0, 4)));
    }
}

void Dodge_Bullets_Character::Ragdoll(engine::Vec3 force) {
    MyStateVal = MyState::Ragdoll;
    // Animator and agent stop before the bodies are released, or they would go on moving the
    // figure against the physics. A body must be non-kinematic before addForce, since a kinematic
    // one ignores impulses. The force is not shared out: each body gets it in full.
    if (Animator) Animator->setEnabled(false);
    if (NavAgent) NavAgent->setEnabled(false);
    if (RagdollSwitch) RagdollSwitch->setRagdoll(true);
    for (const auto& body : rigidbodies) {
        if (!body) continue;
        body->setIsKinematic(false);
        body->addForce(force, engine::ForceMode::Impulse);
    }
}

bool Dodge_Bullets_Character::TakeHit(const Dodge_Bullets_CannonBall& cannonBall, bool protectedNow) {
    const Dodge_Bullets_Controller* game = Dodge_Bullets_Controller::MyInstance.get();
    if (!game || !game->IsPlaying() || IsDead || protectedNow) return false;
    // Set before the throw, so a second ball in the same frame is refused above and the figure
    // falls once, with one death sound.
    IsDead = true;
    static constexpr SFXID kDeaths[] = {SFXID::Die0, SFXID::Die1, SFXID::Die2};
    SoundManager::PlaySFX(kDeaths[engine::Random::range(0, 3)]);
    Ragdoll(PushDirection(cannonBall) * game->Force);
    return true;
}

void Dodge_Bullets_Character::ShowSpeed() {
    if (Animator && NavAgent) Animator->setFloat("Speed", glm::length(NavAgent->velocity()));
}

const char* Dodge_Bullets_Character::StateName(MyState state) {
    static constexpr std::array<const char*, 5> kNames = {"Idle", "Run", "Win", "Ragdoll", "Immortal"};
    return minigames::NameIn(kNames, state);
}

// ---- The player ------------------------------------------------------------------------------------------

void Dodge_Bullets_Player::StartGame() {
    Dodge_Bullets_Character::StartGame();
    if (NavAgent) NavAgent->updateRotation = false;  // the player faces where it walks (onLateUpdate)
}

void Dodge_Bullets_Player::SetMyState(MyState state) {
    Dodge_Bullets_Character::SetMyState(state);
    if (Protection) Protection->setActive(MyStateVal == MyState::Immortal);
}

void Dodge_Bullets_Player::Behit(const Dodge_Bullets_CannonBall& cannonBall) {
    if (TakeHit(cannonBall, MyStateVal == MyState::Immortal)) HitPoint = cannonBall.transform()->position();
}

void Dodge_Bullets_Player::SetData(engine::Vec2 vector2) {
    const engine::Vec3 here = transform()->position();
    // Stick (0.05, 0.05) has length 0.07 and stops the figure where it stands; (0, 0.5) sets a
    // target 1.5 units along world z. The target is measured from the present position at each
    // call, so it stays ahead while the stick is held.
    const bool walking = std::sqrt(vector2.x * vector2.x + vector2.y * vector2.y) >= 0.1f;
    Des = walking ? here + engine::Vec3(3 * vector2.x, 0, 3 * vector2.y) : here;
    if (NavAgent && NavAgent->enabled()) NavAgent->setDestination(Des);
    ShowSpeed();
}

void Dodge_Bullets_Player::Revive() {
    counterImmortal = ProtectionSeconds;
    MyStateVal = MyState::Immortal;
    // CheckWinLose loses the level while this is true, so it must be cleared before play resumes.
    IsDead = false;
    if (RagdollSwitch) RagdollSwitch->setRagdoll(false);  // stands up where it lies, parts kinematic again
    for (const auto& body : rigidbodies)
        if (body) body->setIsKinematic(true);
    if (Animator) Animator->setEnabled(true);
    if (NavAgent) NavAgent->setEnabled(true);
    if (Protection) Protection->setActive(true);
}

void Dodge_Bullets_Player::onUpdate() {
    if (MyStateVal != MyState::Immortal) return;
    counterImmortal -= engine::Time::deltaTime();
    if (counterImmortal <= 0) {
        counterImmortal = std::numeric_limits<float>::max();
        MyStateVal = MyState::Idle;
        if (Protection) Protection->setActive(false);
    }
}

void Dodge_Bullets_Player::onLateUpdate() {
    if (!NavAgent || !NavAgent->enabled()) return;
    const engine::Vec3 velocity = NavAgent->velocity();
    // This is the square of a speed of 1e-5. Below it the figure keeps its last facing, since a
    // zero velocity cannot be normalized.
    if (glm::dot(velocity, velocity) < 1e-10f) return;
    transform()->setRotation(engine::lookRotation(glm::normalize(velocity)));
}

// ---- The wandering figures -------------------------------------------------------------------------------

void Dodge_Bullets_Enemy::StartGame() {
    Dodge_Bullets_Character::StartGame();
    // Run is what lets onUpdate act. With counter still 0, the first update draws a target at
    // once.
    SetMyState(MyState::Run);
}

void Dodge_Bullets_Enemy::Behit(const Dodge_Bullets_CannonBall& cannonBall) {
    TakeHit(cannonBall, false);
}

void Dodge_Bullets_Enemy::onUpdate() {
    if (MyStateVal != MyState::Run) return;
    counter -= engine::Time::deltaTime();
    if (counter <= 0) {
        counter = TimeRandom;
        const engine::Vec2 c = engine::Random::insideUnitCircle();
        // The target lies around the present position, not a home point, so the figure can drift
        // across the arena. With Radius 4, c = (0.5, -0.5) gives an offset of (2, 0, -2).
        Des = transform()->position() + engine::Vec3(c.x * Radius, 0, c.y * Radius);
    }
    if (NavAgent && NavAgent->enabled()) NavAgent->setDestination(Des);
    ShowSpeed();
}
