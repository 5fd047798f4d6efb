/*
 * Moves one computer runner from release to arrival or death. The game manager calls StartRun and
 * StopRun, and canRun, true while held, tells onUpdate whether to keep steering toward movePos.
 * The two ways out, Die and the arrival in onUpdate, both halt the agent before switching it off,
 * and isDead and reached then keep later calls from setting the runner going again.
 */
#include "minigames/redlight/enemy.h"

#include <algorithm>

#include "minigames/redlight/canvas_manager.h"
#include "minigames/redlight/character_animator.h"
#include "minigames/redlight/configs.h"
#include "minigames/redlight/game_manager.h"
#include "minigames/redlight/ragdoll_bodies.h"
#include "platform/anim/animator.h"
#include "platform/anim/ragdoll.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/rigidbody.h"
#include "shell/utility/character_scroll.h"

namespace Game2 {

using Anim = CharacterAnimatorController::ANIM_PARAM;

void Enemy::onCreate() {
    // LookUp goes first because AddForce works on the bodies it collects. A force of 0 only makes
    // them kinematic.
    LookUp();
    AddForce(true, 0);
    if (ragdoll) SetRagdollInWorld(*ragdoll->gameObject(), false);  // until it is shot
}

void Enemy::LookUp() {
    if (!agent) agent = gameObject()->getComponent<engine::NavMeshAgent>();
    if (!anim) anim = gameObject()->getComponentInChildren<engine::Animator>(true);
    if (!ragdoll) ragdoll = gameObject()->getComponentInChildren<engine::Ragdoll>(true);
    if (!characterAnimatorController)
        characterAnimatorController = gameObject()->getComponentInChildren<CharacterAnimatorController>(true);
    if (!characterScroll) characterScroll = gameObject()->getComponent<::CharacterScroll>();
    // The bodies come from the ragdoll, so it must have been looked up by now. Fields already
    // filled are left as they are.
    if (rbs.empty() && ragdoll)
        for (engine::Rigidbody* body : ragdoll->bodies()) rbs.emplace_back(body);
}

void Enemy::StartRun(float delay) {
    // The flag falls before the delay is over, so onUpdate already sets the destination; after a
    // hold the speed stays 0 until run() raises it.
    canRun = false;
    engine::Ref<Enemy> self = this;
    invoke("run", delay, [self] {
        if (self) self->run();
    });
}

void Enemy::run() {
    if (isDead || reached) return;  // a release scheduled before the shot or the arrival
    if (characterAnimatorController) characterAnimatorController->PlayAnimByParam(Anim::RUN, false);
    const ConfigEnemy& config = EnemyConfig();
    moveSpeed = engine::Random::range(config.MinRunSpeed, config.MaxRunSpeed);
    // Held meanwhile: the running animation on the spot until the next release, as the crowd shows it.
    if (agent) agent->speed = canRun ? 0.0f : moveSpeed;
}

void Enemy::StopRun() {
    // Without this flag the next onUpdate would overwrite the stopping point that StopMoving sets.
    canRun = true;
    StopMoving();
    if (characterAnimatorController) characterAnimatorController->PlayAnimByParam(Anim::STOP, true);
}

void Enemy::StopMoving() {
    if (!agent || !agent->enabled()) return;
    agent->setDestination(transform()->position());
    agent->speed = 0;
}

void Enemy::Die() {
    if (isDead) return;
    // Set before anything else so that a second shot returns above and the runner is registered
    // for removal once. StopMoving must also run before the agent is disabled, since it ignores a
    // disabled one.
    isDead = true;
    StopMoving();
    if (characterAnimatorController) characterAnimatorController->PlayAnimByParam(Anim::DEAD, false);
    if (GameManager::Instance) GameManager::Instance->RegisterBotDie(*this, engine::Time::time());
    if (agent) agent->setEnabled(false);  // the body is free to fall
    if (ragdoll) SetRagdollInWorld(*ragdoll->gameObject(), true);
    AddForce(false, DeathPush);
}

void Enemy::AddForce(bool kinematic, float force) {
    if (!kinematic && ragdoll) ragdoll->setRagdoll(true);
    // Facing (0, 0, 1) with a force of 2.5, the push is (0, 0, -2.5). Each body gets the full
    // impulse, so it is not shared out among them.
    const engine::Vec3 push = -transform()->forward() * force;
    for (const auto& body : rbs) {
        if (!body) continue;
        // The flag is changed before the push because a kinematic body does not respond to forces.
        body->setIsKinematic(kinematic);
        if (force != 0) body->addForce(push, engine::ForceMode::Impulse);
    }
}

void Enemy::onUpdate() {
    const Velor_Game_CanvasManager* canvas = Velor_Game_CanvasManager::MyInstance.get();
    if (isDead || !agent || !agent->enabled()) return;
    if (!canRun && canvas && canvas->startGame && movePos) agent->setDestination(movePos->position());
    if (reached || !movePos) return;
    // The hold is not tested here, so a runner stopped within the arrival distance still counts as
    // arrived.
    if (engine::distance(transform()->position(), movePos->position()) < EnemyConfig().ArriveDistance) {
        if (characterAnimatorController)
            characterAnimatorController->PlayAnimByParam(Anim::SCROLL_DANCE, true);
        StopMoving();
        // Off the roster, the runner can no longer be drawn as a suspect by Alert or be held and
        // released with the others.
        if (GameManager::Instance) std::erase(GameManager::Instance->enemiesList, engine::Ref<Enemy>(this));
        reached = true;
        agent->setEnabled(false);  // the run-out moves the runner itself
        if (characterScroll) characterScroll->ScrollForward();
    }
}

}  // namespace Game2
