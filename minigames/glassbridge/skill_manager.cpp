/*
 * Keeps one won skill in the settings store and spends it on the running crossing. At the start a
 * wheel may be offered if no skill is stored; otherwise the skill button is shown.
 * PerformCurrentSkill reads the stored index, acts through the game manager, the bridge or one of
 * two sequences, and then deletes the index unless a teleport is refused. The sequences run over
 * many frames, so they hold engine refs and test them again before further use. The match record
 * lives in the same store, and each change to either value is flushed at once.
 */
#include "minigames/glassbridge/skill_manager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "minigames/glassbridge/canvas_manager.h"
#include "minigames/glassbridge/game_manager.h"
#include "minigames/glassbridge/glass_cntrl.h"
#include "minigames/glassbridge/glass_player.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/storage/settings.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "shell/interface/widgets.h"

namespace Game10 {

engine::InstanceRef<SkillManager> SkillManager::Instance;

namespace {

engine::Settings& Stored() {
    return engine::Engine::current().settings();
}

}  // namespace

void SkillManager::onCreate() {
    // The first live manager keeps the slot; a second one created beside it does not replace it.
    if (!Instance) Instance = this;
}

void SkillManager::onStart() {
    ShowWheelSkillAndBoostSpin();
    DisplaySkillSection();
}

// ---- The wheel and the stored skill --------------------------------------------------------------------

void SkillManager::ShowWheelSkillAndBoostSpin() {
    HideBoostSpin();
    // Reset before the early return, so OfferedWheel answers NONE while a skill is stored. The
    // choice made below is kept even when there is no canvas to show it on.
    offered_ = SKILL_WHEEL_TYPE::NONE;
    if (HasSkill()) return;
    offered_ = minigames::WheelForRecord(ListShowWheel, GetRecord(), "Glass bridge");
    CanvasManager* canvas = CanvasManager::Instance.get();
    if (!canvas) return;
    // Both panels are set each time, so showing one hides the other and NONE hides both.
    CanvasManager::ShowWheel(canvas->SkillWheelFree, offered_ == SKILL_WHEEL_TYPE::FREE);
    CanvasManager::ShowWheel(canvas->SkillWheelFeeAndAds, offered_ == SKILL_WHEEL_TYPE::FEE);
    if (offered_ != SKILL_WHEEL_TYPE::NONE && canvas->BtnBoostSpin)
        canvas->BtnBoostSpin->gameObject()->setActive(true);
}

void SkillManager::DisplaySkillSection() {
    if (HasSkill()) ShowSkill();
}

void SkillManager::ShowSkill() {
    if (CanvasManager* canvas = CanvasManager::Instance.get()) canvas->ShowSkill();
}

void SkillManager::HideBoostSpin() {
    CanvasManager* canvas = CanvasManager::Instance.get();
    if (canvas && canvas->BtnBoostSpin) canvas->BtnBoostSpin->gameObject()->setActive(false);
}

bool SkillManager::HasSkill() const {
    return GetCurrentSkillIndex() != -1;
}

int SkillManager::GetCurrentSkillIndex() const {
    const engine::Settings& stored = Stored();
    // Index 0 is a real skill (the time bonus), so "nothing stored" has to be -1 and not 0.
    return stored.hasKey(KEY_SKILL_INDEX) ? stored.getInt(KEY_SKILL_INDEX, -1) : -1;
}

void SkillManager::StoreSkill(int skillIndex) {
    // There is a single slot: a newly stored skill replaces the one before it. The index is not
    // checked here; PerformCurrentSkill drops one that names no skill.
    Stored().setInt(KEY_SKILL_INDEX, skillIndex);
    Stored().flush();
}

void SkillManager::ClearSkills() {
    Stored().deleteKey(KEY_SKILL_INDEX);
    Stored().flush();
}

std::shared_ptr<engine::Texture> SkillManager::GetSkillSpriteByIndex(int index) const {
    const GameManager* game = GameManager::MyInstance.get();
    // The upper bound is the length of the configured list, not SkillCount: with two icons
    // configured, skills 2 and 3 give null.
    if (!game || index < 0 || index >= static_cast<int>(game->ConfigSkill.ListSpriteSkills.size()))
        return nullptr;
    return game->ConfigSkill.ListSpriteSkills[static_cast<size_t>(index)];
}

// ---- Using the skill -----------------------------------------------------------------------------------

bool SkillManager::CanPerformCurrentSkill() const {
    if (GetCurrentSkillIndex() != TeleportSkill) return true;
    // The teleport ends the crossing: only for a player standing on the way, in play.
    const glassPlayer* player = glassPlayer::Instance.get();
    return player && player->CanTap();
}

void SkillManager::PerformCurrentSkill() {
    // Read once, up front. Neither sequence looks at the stored index again, so it can be deleted
    // while the drone still flies or the teleport still runs.
    const int skill = GetCurrentSkillIndex();
    glassCntrl* bridge = glassCntrl::Instance.get();
    switch (skill) {
        case TimeSkill:
            if (GameManager* game = GameManager::MyInstance.get()) game->IncreaseTimer(TimeBonus);
            break;
        case DroneSkill: {
            const bool right = engine::Random::range(0, 2) == 1;
            const engine::Transform* start = right ? TFRightLaneStartPos.get() : TFLeftLaneStartPos.get();
            const engine::Transform* end = right ? TFRightLaneEndPos.get() : TFLeftLaneEndPos.get();
            if (!GODrone || !start || !end) {
                engine::log::error("SkillManager: the drone or its lane is missing; the drone stays home");
                break;
            }
            // Moved before it is shown, so the drone does not appear for a moment where it last
            // stood.
            GODrone->transform()->setPosition(start->position());
            GODrone->setActive(true);
            startSequence(FlyDrone(end->position(), right));
            break;
        }
        case ScanSkill:
            if (bridge) bridge->ColourSafePath();
            break;
        case TeleportSkill:
            if (!CanPerformCurrentSkill()) {
                engine::log::info("SkillManager: the teleport waits for a player standing on the way");
                // Returning instead of breaking skips ClearSkills, so the teleport stays stored
                // and can be asked for again.
                return;
            }
            startSequence(TeleportSequence());
            break;
        default:
            engine::log::warn("SkillManager: the stored skill " + std::to_string(skill) +
                              " names no skill; it is dropped");
            break;
    }
    ClearSkills();
}

engine::Sequence SkillManager::FlyDrone(engine::Vec3 endPos, bool isRight) {
    engine::Ref<engine::GameObject> drone = GODrone;
    droneFlying_ = true;
    int row = 0;
    // moveTowards stops at the target instead of passing it, so the distance does fall below
    // kDroneArrive while the speed is positive. At speed 10 and 60 frames a second, one step is
    // about 0.17 units.
    while (drone && engine::distance(drone->transform()->position(), endPos) >= kDroneArrive) {
        engine::Transform* flying = drone->transform();
        flying->setPosition(
            engine::moveTowards(flying->position(), endPos, SpeedDroneFly * engine::Time::deltaTime()));
        glassCntrl* bridge = glassCntrl::Instance.get();
        // row is the next row not yet passed, and at most one row is handled per frame. The
        // children must lie in order of rising z: with rows at z 0, 3 and 6 and row at 1, a drone
        // at z 3.1 handles the row at 3 and then waits until it is beyond 6.
        if (bridge && bridge->glassParent && row < bridge->RowCount() &&
            row < bridge->glassParent->childCount() &&
            flying->position().z > bridge->glassParent->child(row)->position().z) {
            // Only the panel on the flown lane is looked at. A safe panel stays whole and a broken
            // one is not broken twice, but the row counts as passed either way.
            engine::MeshRenderer* panel = bridge->Panel(row, isRight);
            if (glassCntrl::IsBreaking(panel) && !glassCntrl::IsBroken(panel))
                bridge->BreakGlassByMeshRenderer(panel);
            ++row;
        }
        co_await engine::EndOfFrame();
    }
    if (!drone) co_return;
    engine::Ref<SkillManager> self = this;
    // The flag falls only when the one-second climb is over, so DroneFlying covers the climb too.
    // Both refs are tested because either object may be gone by then.
    engine::tween::moveAxisBy(drone->transform(), 1, kDroneClimb, 1.0f).onComplete([drone, self] {
        if (drone) drone->setActive(false);
        if (self) self->droneFlying_ = false;
    });
}

// Counted from the start: the player rises from 0 s, shrinks from 0.5 s, reappears at the goal at
// 1.5 s, and the arrival effect goes at 2.5 s.
engine::Sequence SkillManager::TeleportSequence() {
    engine::Ref<glassPlayer> player = glassPlayer::Instance;
    if (!player) co_return;
    engine::Transform* body = player->transform();
    // Taken before the shrink; afterwards the body's scale is 0 and the figure's own size could
    // not be read back.
    const engine::Vec3 scale = body->localScale();
    // A camera left as a child of the body would rise, shrink and jump to the goal with it.
    if (player->camObj) player->camObj->setParent(nullptr);
    player->gameOver = true;
    // Kinematic while floating, so that gravity does not work against the rise.
    if (player->RigidbodyIgnoreKinematic) player->RigidbodyIgnoreKinematic->setIsKinematic(true);
    if (player->anim) player->anim->setTrigger("Jump");
    if (player->GOArrow) player->GOArrow->setActive(false);
    engine::tween::moveAxisBy(body, 1, kTeleportRise, 1.0f).setEase(engine::Ease::Linear);
    co_await engine::WaitSeconds(0.5);

    if (!player) co_return;
    // The rise is linear over 1 s, so after 0.5 s the player is about 1.25 units up, half of
    // kTeleportRise, and the effect is placed at that height.
    if (GOPort2)
        GOPort2->transform()->setPosition(player->transform()->position());  // where the player leaves
    ui::SetShown(GOPort2, true);
    engine::tween::scaleTo(player->transform(), 0.0f, 1.0f);
    co_await engine::WaitSeconds(1.0);

    ui::SetShown(GOPort2, false);
    ui::SetShown(GOPort1, true);
    if (!player) co_return;
    body = player->transform();
    // Tweens left on the body must end before it is moved; one still running would write its old
    // height or scale over the new values.
    engine::tween::killAll(body);
    if (player->RigidbodyIgnoreKinematic) player->RigidbodyIgnoreKinematic->setIsKinematic(false);
    if (TFWinPos) body->setPosition(TFWinPos->position());
    player->EndMovement();
    // Back to the figure's own size (it shrank to nothing on leaving).
    engine::tween::scaleTo(body, scale, 1.0f);
    if (engine::Transform* rig = player->camObj.get()) {
        // The delay equals the length of the slide, so the rig turns only after it has moved
        // across: with a TimeMove of 2 it slides from 0 to 2 s and turns from 2 to 4 s.
        const float timeMove = player->TimeMove;
        engine::tween::moveXTo(rig, body->position().x, timeMove);
        engine::tween::rotateTo(rig, {0, 180, 0}, timeMove).setDelay(timeMove);
    }
    co_await engine::WaitSeconds(1.0);
    ui::SetShown(GOPort1, false);
}

// ---- The match record ----------------------------------------------------------------------------------

int SkillManager::GetRecord() const {
    return Stored().getInt(KEY_GAME_RECORD, 0);
}

void SkillManager::AddRecord(int add) {
    // Added in 64 bits, because an int sum could overflow before the clamp sees it. A record of 3
    // plus 1 gives 4; a record of 0 plus -1 stays 0.
    const long long sum = static_cast<long long>(GetRecord()) + add;
    // A damaged record near the int limit stays at the limit instead of turning negative.
    Stored().setInt(KEY_GAME_RECORD,
                    static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max())));
    Stored().flush();
}

}  // namespace Game10
