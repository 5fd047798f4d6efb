/*
 * Moves the player while the hold lasts and decides when holding gets the player shot. onUpdate
 * handles press, hold and release in that order, and only while the match runs. Play stops through
 * Die or, from the finish trigger, through ReachFinish; both zero playerSpeed and end the match
 * through GameManager, whose flag then shuts onUpdate off. Revive undoes Die and clears that flag.
 */
#include "minigames/redlight/player.h"

#include <algorithm>
#include <cmath>

#include "minigames/common/soilder.h"
#include "minigames/redlight/canvas_manager.h"
#include "minigames/redlight/character_animator.h"
#include "minigames/redlight/detector.h"
#include "minigames/redlight/game_manager.h"
#include "minigames/redlight/my_input.h"
#include "minigames/redlight/skill_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/ui/joystick.h"
#include "shell/interface/widgets.h"
#include "shell/utility/character_scroll.h"

namespace Game2 {

using Anim = CharacterAnimatorController::ANIM_PARAM;

engine::InstanceRef<Player> Player::Instance;

namespace {

bool MatchRunning() {
    const GameManager* game = GameManager::Instance.get();
    const Velor_Game_CanvasManager* canvas = Velor_Game_CanvasManager::MyInstance.get();
    return game && canvas && !game->GameEnd() && canvas->startGame;
}

bool RedLight() {
    return GameManager::Instance && GameManager::Instance->stopmovement;
}

}  // namespace

void Player::onCreate() {
    if (!Instance) Instance = this;
    // Die sets playerSpeed to 0, so the starting value is kept here for Revive.
    cacheSpeed = playerSpeed;
}

void Player::onStart() {
    if (!characterAnimatorController)
        characterAnimatorController = gameObject()->getComponentInChildren<CharacterAnimatorController>(true);
}

void Player::onUpdate() {
    if (!MatchRunning() || !MyInput) return;
    // Asked for on the press alone, since each request fires the animation trigger again.
    if (MyInput->IsDown() && !isDead_ && characterAnimatorController)
        characterAnimatorController->PlayAnimByParam(Anim::RUN, false);
    if (MyInput->IsStay()) {
        // Holding is what gets caught, whatever the steering. Die sets isDead_ at once, so
        // Movement below is skipped in the same frame.
        if (RedLight() && !IsShield && !isDead_ && !IsInvisible && !GameManager::Instance->GameEnd()) Die();
        if (RedLight() && IsShield) {
            ShotBySoldier();
            if (Detector* doll = Detector::Instance.get()) {
                // This runs on every held frame of a red light; the fixed name keeps one handler
                // however often it is added, so the shield removal is requested once when the red
                // phase ends.
                doll->OnWaveEnd.Remove("RemoveShieldSkillDelay");
                doll->OnWaveEnd.Add("RemoveShieldSkillDelay", [] {
                    if (SkillManager::Instance) SkillManager::Instance->RemoveShieldSkillDelay();
                });
            }
        }
        if (!isDead_) Movement();
    }
    if (MyInput->IsUp() && !isDead_) {
        if (characterAnimatorController) characterAnimatorController->PlayAnimByParam(Anim::STOP, true);
        ui::SetShown(GOSpeedBoost, false);
    }
}

float Player::Steer() const {
    float h = variableJoystick ? variableJoystick->horizontal() : 0.0f;
    if (engine::Input::getKey("A") || engine::Input::getKey("Left")) h -= 1;
    if (engine::Input::getKey("D") || engine::Input::getKey("Right")) h += 1;
    // Stick and keys add up before the clamp: 0.6 on the stick plus D gives 1, and A with D cancel
    // out.
    return std::clamp(h, -1.0f, 1.0f);
}

void Player::Movement() {
    const float v = MyInput && MyInput->IsStay() ? 1.0f : 0.0f;
    const float h = Steer();
    // Full steering (h = 1, v = 1) turns the rig 45 degrees. The step below uses the player's own
    // axes with v at 1 while held, so steering adds sideways speed without costing forward speed.
    if (playerRig) playerRig->setLocalEulerAngles({0, glm::degrees(std::atan2(h, v)), 0});
    engine::Transform* t = transform();
    const engine::Vec3 step =
        (t->right() * h + t->forward() * v) * playerSpeed * speedBySkill * engine::Time::deltaTime();
    engine::Vec3 next = t->position() + step;
    next.x = std::clamp(next.x, -FieldHalfWidth, FieldHalfWidth);
    t->setPosition(next);
    ui::SetShown(GOSpeedBoost, IsSpeedBoost);
}

void Player::Die() {
    if (isDead_) return;
    // Handlers run before any state changes here, so they still find isDead_ false and playerSpeed
    // intact.
    OnPlayerDead.Raise();
    ShotBySoldier();
    playerSpeed = 0;
    isDead_ = true;
    ui::SetShown(bloodParticle, true);
    if (characterAnimatorController) characterAnimatorController->PlayAnimByParam(Anim::DEAD, false);
    if (GameManager::Instance) GameManager::Instance->SetGameEnd(true, EndCause::Caught);
    if (Velor_Game_CanvasManager::MyInstance) Velor_Game_CanvasManager::MyInstance->Fail();
}

void Player::ShotBySoldier() {
    Detector* doll = Detector::Instance.get();
    if (!doll || doll->guards.empty()) {
        engine::log::warn("Game2: no guard stands by the doll to fire at the player");
        return;
    }
    const int i = engine::Random::range(0, static_cast<int>(doll->guards.size()));
    if (Soilder* guard = doll->guards[static_cast<size_t>(i)].get()) guard->Shoot(transform());
}

void Player::Revive() {
    if (MyInput) MyInput->ResetToUp();
    ui::SetShown(bloodParticle, false);
    // A TurnHead waiting for the revive stays red for another second; a hold in that second is
    // caught again unless IsShield or IsInvisible is set.
    isDead_ = false;
    playerSpeed = cacheSpeed;
    if (characterAnimatorController) characterAnimatorController->PlayAnimByParam(Anim::IDLE, false);
    if (GameManager::Instance) GameManager::Instance->ClearGameEnd();
}

void Player::Run() {
    if (characterAnimatorController) characterAnimatorController->PlayAnimByParam(Anim::RUN, false);
}

void Player::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->compareTag("Finish")) ReachFinish();
}

void Player::ReachFinish() {
    // One finish per match: a second contact (or one after the match ended otherwise) changes nothing.
    if (finished_ || isDead_ || !GameManager::Instance || GameManager::Instance->GameEnd()) return;
    finished_ = true;
    if (characterAnimatorController) characterAnimatorController->PlayAnimByParam(Anim::SCROLL_DANCE, false);
    // With Finish as the cause the doll stops the lights and runners but skips the shot and the
    // sweep; from here on MatchRunning is false, so input moves the player no further.
    GameManager::Instance->SetGameEnd(true, EndCause::Finish);
    playerSpeed = 0;
    ui::SetShown(GOSpeedBoost, false);
    if (CharacterScroll) CharacterScroll->ScrollForward();
    if (Velor_Game_CanvasManager::MyInstance)
        Velor_Game_CanvasManager::MyInstance->WinDelay(TimeWinAfterScroll);
}

}  // namespace Game2
