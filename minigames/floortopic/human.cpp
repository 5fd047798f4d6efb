/*
 * Moves, turns and animates a character, keeps it level with the floor cell under it and takes its
 * ragdoll in and out of physics. The parts leave the world at creation, enter it through
 * EnableRagdoll and leave again through DisableRagdoll or, once the body has dropped out of sight,
 * onLateUpdate; ragdollOn_ is true in between.
 */
#include "minigames/floortopic/human.h"

#include "minigames/floortopic/floor_manager.h"
#include "minigames/floortopic/game_cell.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "shell/utility/ragdoll_switcher.h"

namespace Game1 {

Human::Human()
    : animatorKeyIdle(engine::Animator::stringToHash("Idle")),
      animatorKeyIsRunning(engine::Animator::stringToHash("IsRunning")),
      animatorKeySweepFall(engine::Animator::stringToHash("SweepFall")),
      animatorKeyVictory(engine::Animator::stringToHash("Victory")) {}

void Human::onCreate() {
    // The switcher gets its parts first, because the next call walks the switcher's list.
    if (RagdollSwitcher) RagdollSwitcher->SetData(Animator.get(), GetRigidbodies());
    SetRagdollPartsInWorld(false);
}

void Human::SetRagdollPartsInWorld(bool inWorld) {
    if (!RagdollSwitcher) return;
    for (const auto& ref : RagdollSwitcher->rigidbodies) {
        engine::Rigidbody* body = ref.get();
        if (!body) continue;
        // The body first when joining, so its colliders belong to it and not to the figure's main body.
        if (inWorld) body->setEnabled(true);
        for (engine::Collider* collider : body->gameObject()->getComponents<engine::Collider>())
            collider->setEnabled(inWorld);
        // When leaving, the body goes last, so no collider is still enabled without it and joins
        // the main body.
        if (!inWorld) body->setEnabled(false);
    }
}

void Human::FaceAlong(engine::Vec3 direction) {
    // The bound is a squared length: anything shorter than 1e-5 keeps the old facing.
    if (engine::sqrMagnitude(direction) < 1e-10f) return;
    transform()->setForward(direction);
}

void Human::SetHeight(float y) {
    engine::Vec3 p = transform()->position();
    p.y = y;
    transform()->setPosition(p);
}

void Human::MoveByDirection(engine::Vec3 direction) {
    const engine::Vec3 step = direction * engine::Time::deltaTime() * RunSpeed;
    FaceAlong(step);
    transform()->setPosition(transform()->position() + step);
}

std::vector<engine::Rigidbody*> Human::GetRigidbodies() const {
    std::vector<engine::Rigidbody*> bodies;
    const engine::Rigidbody* main = Rigidbody.get();
    // At creation the figure's objects are not yet active in the hierarchy: each one's own flag decides.
    gameObject()->visit(true, [&](const engine::GameObject& object) {
        if (!object.activeSelf()) return true;
        for (engine::Rigidbody* body : object.getComponents<engine::Rigidbody>())
            if (body != main) bodies.push_back(body);
        return true;
    });
    return bodies;
}

void Human::EnableRagdoll() {
    if (!Animator || !RagdollSwitcher) return;
    // The parts join physics before the switcher acts on them; DisableRagdoll takes the two steps
    // in reverse order.
    SetRagdollPartsInWorld(true);
    RagdollSwitcher->EnableRagdoll();
    ragdollOn_ = true;
}

void Human::DisableRagdoll() {
    if (!Animator || !RagdollSwitcher) return;
    RagdollSwitcher->DisableRagdoll();
    SetRagdollPartsInWorld(false);
    // onLateUpdate may have hidden the figure, so it is shown again here.
    Animator->gameObject()->setActive(true);
    ragdollOn_ = false;
}

void Human::onLateUpdate() {
    if (!ragdollOn_ || !RagdollSwitcher || RagdollSwitcher->rigidbodies.empty()) return;
    // The first part in the switcher's list stands for the whole body.
    const engine::Rigidbody* hips = RagdollSwitcher->rigidbodies.front().get();
    if (!hips || hips->transform()->position().y >= OutOfSightHeight) return;
    // Falling on for good in the void would cost every physics step for nothing anybody sees.
    SetRagdollPartsInWorld(false);
    if (Animator) Animator->gameObject()->setActive(false);
    ragdollOn_ = false;
}

void Human::TurnOnTrigger() {
    if (Collider) Collider->setIsTrigger(true);
}

void Human::TurnOffTrigger() {
    if (Collider) Collider->setIsTrigger(false);
}

// The cell's offset from FloorCellY becomes the figure's height: with FloorCellY at -0.5, a cell
// shaken up to -0.4 puts it at 0.1. With no floor manager the answer is true, so that a missing
// floor doesn't read as a fall.
bool Human::UpdateStandOnFloor1() {
    const FloorManager* floor = FloorManager::Instance.get();
    if (!floor) return true;
    const int i = floor->FindCellIndexByPosition(transform()->position());
    if (i < 0) return false;
    if (const GameCell* cell = floor->CellAt(i))
        SetHeight(cell->transform()->position().y - floor->FloorCellY);
    return true;
}

void Human::OnIdleAnimEnter() {
    if (Animator) Animator->setTrigger(animatorKeyIdle);
}

void Human::OnRunAnimEnter() {
    if (Animator) Animator->setBool(animatorKeyIsRunning, true);
}

void Human::OnRunAnimExit() {
    if (Animator) Animator->setBool(animatorKeyIsRunning, false);
}

void Human::OnSweepFallAnimEnter() {
    if (Animator) Animator->setTrigger(animatorKeySweepFall);
}

void Human::OnVictoryAnimEnter() {
    if (Animator) Animator->setTrigger(animatorKeyVictory);
}

}  // namespace Game1
