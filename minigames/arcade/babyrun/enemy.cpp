/*
 * Moves one figure through its attack on a timer, with the bite itself timed by the animation.
 * MoveUp slides it forward, Attack holds until AttackDone is called, MoveDown slides it back and
 * reports to the controller, and MoveForward waits for the next lunge. Both slides share counter
 * and cachePos, so these must be set afresh before either begins. Init has to run before a
 * collapse, because Ragdoll frees only the bodies gathered there.
 */
#include "minigames/arcade/babyrun/enemy.h"

#include <array>

#include "minigames/arcade/babyrun/attack_area.h"
#include "minigames/arcade/babyrun/controller.h"
#include "minigames/arcade/babyrun/player.h"
#include "minigames/common/state_names.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/physics/rigidbody.h"
#include "shell/sound/sound_manager.h"

namespace {

constexpr auto Game = arcade::Live<BabyRun_Controller>;

}  // namespace

void BabyRun_Enemy::Init(int index) {
    rigidbodies.clear();
    for (engine::Rigidbody* body : gameObject()->getComponentsInChildren<engine::Rigidbody>(true)) {
        body->setIsKinematic(true);
        rigidbodies.emplace_back(body);
    }
    // Without a controller the lanes are taken as one unit apart. At that spacing lane 2 stands at
    // x = 2.
    const float lanes = Game() ? Game()->LaneDistance : 1.0f;
    transform()->setLocalPosition({lanes * static_cast<float>(index), 0, LocalPosZ});
    ShowArea(false);
    // Running in place on the carrier from the start, at the pace its lunge sets off from.
    if (Animator) Animator->setFloat("Speed", MoveUpCurve.evaluate(0));
}

void BabyRun_Enemy::StartGame() {
    SetMyState(MyState::MoveForward);
}

void BabyRun_Enemy::SetMyState(MyState state) {
    // Entering the current state again does nothing, so a state's entry effects run once per
    // entry.
    if (MyStateVal == state) return;
    MyStateVal = state;
    switch (state) {
        case MyState::Die:
            ShowArea(false);  // a bite cut short by the collapse
            SoundManager::PlaySFX(SFXID::Die3);
            if (EffectDead) EffectDead->setActive(true);
            Ragdoll({0, 0, 0});
            break;
        case MyState::MoveUp:
            // The lunge is measured from where the figure stands now.
            cachePos = transform()->localPosition();
            counter = 0;
            break;
        case MyState::Idle:
            if (Animator) {
                Animator->setTrigger("Idle");
                Animator->setFloat("Speed", 0);  // stands, rather than running on the spot
                if (Animator->layerCount() > 1) Animator->setLayerWeight(1, 0);
            }
            break;
        default:
            break;
    }
}

void BabyRun_Enemy::onUpdate() {
    const float dt = engine::Time::deltaTime();
    switch (MyStateVal) {
        case MyState::MoveUp:
            counter += dt;
            Step(TimeAttackMoveUp, LocalPosZ + AttackMoveDistance, MoveUpCurve);
            if (counter >= TimeAttackMoveUp) {
                // The state is assigned directly here, so everything the bite needs is prepared in
                // this block. The marker is set to zero progress as it appears, rather than
                // showing where the last bite left it.
                counter = 0;
                ShowArea(true);
                UpdateAttack(0);
                if (Animator) Animator->setTrigger("Attack");
                MyStateVal = MyState::Attack;
            }
            break;
        case MyState::MoveDown:
            counter += dt;
            Step(TimeAttackMoveDown, LocalPosZ, MoveDownCurve);
            if (counter >= TimeAttackMoveDown) {
                counter = 0;
                // The controller is told while the state still reads MoveDown; MoveForward is
                // written after the call returns.
                if (BabyRun_Controller* game = Game()) game->MoveDownDone(*this);
                MyStateVal = MyState::MoveForward;
            }
            break;
        case MyState::MoveForward:
        case MyState::Attack:
            break;
        // These two skip the finish check below, so a figure stopped in Idle does not collapse.
        case MyState::Idle:
        case MyState::Die:
            return;
    }
    UpdateRagdoll();
}

void BabyRun_Enemy::Step(float seconds, float toZ, const engine::AnimationCurve& speed) {
    // A duration of zero counts as already complete. For the scene's lunge, 0.4 s of 0.8 gives p =
    // 0.5, so z is halfway from -2.2 to -1.0, at -1.6. The position is clamped at the target, but
    // the curve receives p unclamped.
    const float p = seconds > 0 ? counter / seconds : 1.0f;
    const engine::Vec3 at = transform()->localPosition();
    transform()->setLocalPosition(engine::lerp(cachePos, {at.x, at.y, toZ}, engine::clamp01(p)));
    if (Animator) Animator->setFloat("Speed", speed.evaluate(p));
}

void BabyRun_Enemy::UpdateRagdoll() {
    const BabyRun_Controller* game = Game();
    // World z is compared because the carrier does the travelling. In the scene the marker is at
    // 171.1, so a figure resting at -2.2 reaches it when the carrier is at 173.3, and one fully
    // lunged at -1.0 when the carrier is at 172.1.
    if (game && game->RagdollPos && transform()->position().z >= game->RagdollPos->position().z)
        SetMyState(MyState::Die);
}

bool BabyRun_Enemy::CheckAttack(const BabyRun_Player& character) const {
    return AttackArea && AttackArea->CheckInside(character.transform());
}

void BabyRun_Enemy::UpdateAttack(float normalizedTime) {
    if (AttackArea) AttackArea->UpdateAttack(normalizedTime);
}

void BabyRun_Enemy::AttackDone() {
    if (MyStateVal != MyState::Die) {
        BabyRun_Controller* game = Game();
        if (game && game->Player && CheckAttack(*game->Player)) {
            game->PlayDead(this);
            if (Animator) Animator->setTrigger("Idle");
        }
        // Written after PlayDead, so the biter steps back whatever state that call left it in.
        // SetMyState has no entry step for MoveDown, hence the start position and timer are set by
        // hand.
        counter = 0;
        cachePos = transform()->localPosition();
        MyStateVal = MyState::MoveDown;
        if (AttackArea) AttackArea->AttackDone();
        ShowArea(false);
    }
    SoundManager::PlaySFX(SFXID::Bite);
}

void BabyRun_Enemy::Ragdoll(engine::Vec3 force) {
    // The animator goes off first so that it no longer poses the limbs physics is about to move.
    // Each body must also stop being kinematic before the push, since a kinematic body ignores
    // forces.
    if (Animator) Animator->setEnabled(false);
    for (const auto& ref : rigidbodies) {
        engine::Rigidbody* body = ref.get();
        if (!body) continue;
        body->setIsKinematic(false);
        body->addForce(force, engine::ForceMode::Impulse);
    }
}

void BabyRun_Enemy::ShowArea(bool shown) {
    if (AttackArea) AttackArea->gameObject()->setActive(shown);
}

const char* BabyRun_Enemy::StateName(MyState state) {
    // Listed in the order of the enum's values; a new state needs its name at the matching
    // position.
    static constexpr std::array<const char*, 6> kNames = {"Idle",   "MoveForward", "MoveUp",
                                                          "Attack", "MoveDown",    "Die"};
    return minigames::NameIn(kNames, state);
}
