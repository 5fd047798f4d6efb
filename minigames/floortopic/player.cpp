/*
 * Drives the player figure as a state machine: the constructor builds one object per state, the
 * map owns them and playerState points at the current one. The state objects hold no data and call
 * back into Player, whose methods steer, drop and animate the figure. Each frame the state acts
 * first, then a floor check outside the states can force a fall. Stick input comes through
 * UIManager and tuning through PlayerManager, so without them the figure is not steered; a death
 * is passed on to GameFlowManager.
 */
#include "minigames/floortopic/player.h"

#include <array>

#include "minigames/common/state_names.h"
#include "minigames/floortopic/game_flow_manager.h"
#include "minigames/floortopic/player_manager.h"
#include "minigames/floortopic/ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/rect_transform.h"
#include "shell/interface/widgets.h"

namespace Game1 {

namespace {

constexpr float kZeroSqr = 9.9999994e-11f;

class PlayerStateReset final : public IPlayerState {
  public:
    void EnterState(Player& player) override {
        player.DisableRagdoll();
        ui::SetShown(player.GoBlood, false);
    }
    void UpdateState(Player&) override {}
};

class PlayerStateFreeze final : public IPlayerState {
  public:
    void EnterState(Player& player) override {
        player.OnIdleAnimEnter();
        player.TurnOnTrigger();
    }
    void UpdateState(Player&) override {}
};

class PlayerStateInBattle final : public IPlayerState {
  public:
    void EnterState(Player& player) override { player.OnIdleAnimEnter(); }
    void UpdateState(Player& player) override { player.UpdateMoving(); }
};

class PlayerStatePostBattle final : public IPlayerState {
  public:
    void EnterState(Player& player) override { player.OnIdleAnimEnter(); }
    void UpdateState(Player& player) override { player.UpdateStickAnimation(); }
};

class PlayerStateVictory final : public IPlayerState {
  public:
    void EnterState(Player& player) override { player.OnVictoryAnimEnter(); }
    void UpdateState(Player&) override {}
};

class PlayerStateFall final : public IPlayerState {
  public:
    // Runs again on every frame spent over a hole, because UpdateAnyState re-enters FALL each
    // time.
    void EnterState(Player& player) override { player.OnSweepFallAnimEnter(); }
    void UpdateState(Player& player) override { player.UpdateFall(); }
};

class PlayerStateDead final : public IPlayerState {
  public:
    void EnterState(Player& player) override {
        ui::SetShown(player.GoBlood, true);
        player.EnableRagdoll();
        // SwitchState has already stored DEAD by now, so flow code started from here sees IsDead()
        // as true.
        GameFlowManager* flow = GameFlowManager::MyInstance.get();
        // Once the level has been judged a later death changes nothing: the shell has its one result.
        if (flow && !flow->IsLevelJudged()) flow->SwitchState(GameFlowManager::STATE::BEFORE_SHOW_RESULT);
    }
    void UpdateState(Player&) override {}
};

}  // namespace

// NONE and Total get no object, so switching to either only logs a warning and keeps the current
// state.
Player::Player() {
    dicPlayerStates[STATE::RESET] = std::make_unique<PlayerStateReset>();
    dicPlayerStates[STATE::FREEZE] = std::make_unique<PlayerStateFreeze>();
    dicPlayerStates[STATE::IN_BATTLE] = std::make_unique<PlayerStateInBattle>();
    dicPlayerStates[STATE::VICTORY] = std::make_unique<PlayerStateVictory>();
    dicPlayerStates[STATE::FALL] = std::make_unique<PlayerStateFall>();
    dicPlayerStates[STATE::DEAD] = std::make_unique<PlayerStateDead>();
    dicPlayerStates[STATE::POST_BATTLE] = std::make_unique<PlayerStatePostBattle>();
}

Player::~Player() = default;

const char* Player::StateName(STATE state) {
    // Indexed by the enum's value: the order and count must follow STATE, Total included.
    static constexpr std::array<const char*, 9> kNames = {
        "NONE", "RESET", "FREEZE", "IN_BATTLE", "VICTORY", "FALL", "DEAD", "POST_BATTLE", "Total"};
    return minigames::NameIn(kNames, state);
}

// States have no exit hook, so whatever a state leaves behind, such as IsMoving or the trigger
// setting, lasts until a later state changes it.
void Player::SwitchState(STATE stateType) {
    const auto it = dicPlayerStates.find(stateType);
    if (it == dicPlayerStates.end()) {
        engine::log::warn(std::string("[Dorn-Game1]: Not exist player state: ") + StateName(stateType));
        return;
    }
    currentStateType = stateType;
    playerState = it->second.get();
    playerState->EnterState(*this);
}

void Player::onUpdate() {
    UpdatePlayerIndicator();
    // Must come before UpdateAnyState: the floor is then tested at the position just moved to, and
    // a death in this update is already visible there, so FALL does not replace DEAD.
    if (playerState) playerState->UpdateState(*this);
    UpdateAnyState();
    UpdateTutorialDirection();
    UpdateSmoke();
}

void Player::UpdatePlayerIndicator() {
    const UIManager* ui = UIManager::Instance.get();
    if (!ui || !ui->ImgPlayerIndicator || !GOPlayerIndicator) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vec3 screen = camera->worldToScreenPoint(GOPlayerIndicator->transform()->position());
    engine::RectTransform* marker = engine::RectTransform::of(*ui->ImgPlayerIndicator->gameObject());
    if (!marker) return;
    // The marker is anchored at the bottom-left corner of its canvas, whose units the screen point maps to.
    marker->anchoredPosition = engine::Screen::screenToCanvas({screen.x, screen.y});
}

void Player::UpdateAnyState() {
    // The floor call stays on the left of the test because it also keeps the figure on its cell,
    // which has to happen even when the result is not needed.
    if (!UpdateStandOnFloor1() && !IsDead()) SwitchState(STATE::FALL);
}

void Player::UpdateTutorialDirection() {
    // A zero direction has no heading to apply, so the arrow is left as it is.
    if (!GOTutorial || engine::sqrMagnitude(tutorialDir) < kZeroSqr) return;
    GOTutorial->transform()->setForward(tutorialDir);
}

void Player::UpdateSmoke() {
    // IsMoving keeps its last value after IN_BATTLE ends, so the state is tested too.
    ui::SetShown(GOSmoke, IsMoving && currentStateType == STATE::IN_BATTLE);
}

// Success also guarantees that PlayerManager and its ConfigPlayer exist, which UpdateMoving relies
// on. On failure h and v are left untouched.
bool Player::ReadStick(float& h, float& v) const {
    const UIManager* ui = UIManager::Instance.get();
    const PlayerManager* manager = PlayerManager::Instance.get();
    if (!manager || !manager->ConfigPlayer || !ui || !ui->DynamicJoystick) return false;
    h = ui->DynamicJoystick->horizontal();
    v = ui->DynamicJoystick->vertical();
    return true;
}

void Player::UpdateMoving() {
    float h = 0, v = 0;
    if (!ReadStick(h, v)) return;
    const float configured = PlayerManager::Instance->ConfigPlayer->RunSpeed;
    // A factor on the stick, not a speed in units per second; zero or less counts as 1. With a
    // factor of 1, a stick at (0.6, 0.8) passes (-0.6, 0, -0.8) to MoveByDirection.
    const float speed = configured > 0 ? configured : 1.0f;
    const engine::Vec3 w = engine::Vec3(h * speed, 0, v * speed);
    IsMoving = engine::sqrMagnitude(w) >= kZeroSqr;
    if (IsMoving) {
        OnRunAnimEnter();
        // The stick pushed up runs toward -z and pushed right toward -x: the camera looks along -z.
        MoveByDirection(-w);
        TurnOffTrigger();
    } else {
        OnRunAnimExit();
        TurnOnTrigger();
    }
}

void Player::UpdateStickAnimation() {
    float h = 0, v = 0;
    if (!ReadStick(h, v)) return;
    if (engine::sqrMagnitude(engine::Vec3(h, 0, v)) < kZeroSqr)
        OnRunAnimExit();
    else
        OnRunAnimEnter();
}

void Player::UpdateFall() {
    const PlayerManager* manager = PlayerManager::Instance.get();
    if (!manager || !manager->ConfigPlayer) return;
    const ConfigPlayer& config = *manager->ConfigPlayer;
    // Tested before the step, so death comes one update after the threshold is crossed. With a
    // threshold of -3, speed 5 and frames of 0.25 s, a fall from 0 reaches -1.25, -2.5 and -3.75,
    // and the fourth update switches to DEAD.
    if (transform()->position().y <= config.DeadThreshold) {
        SwitchState(STATE::DEAD);
        return;
    }
    const float speed = config.FallSpeed > 0 ? config.FallSpeed : 1.0f;
    transform()->setPosition(transform()->position() - engine::Vec3(0, speed * engine::Time::deltaTime(), 0));
}

void Player::TurnOnTutorial(engine::Vec3 destination) {
    if (!GOTutorial) return;
    GOTutorial->setActive(true);
    const engine::Vec3 position = transform()->position();
    // Height is dropped to keep the arrow level: from (1, 0, 1) to (4, 0, 5) gives (3, 0, 4),
    // length 5 and direction (0.6, 0, 0.8).
    const engine::Vec3 d(destination.x - position.x, 0, destination.z - position.z);
    const float length = engine::magnitude(d);
    const engine::Vec3 direction = length > 1e-5f ? d / length : engine::Vec3(0, 0, 0);
    // With the player already on the spot the arrow keeps the way it faced.
    if (length > 1e-5f) GOTutorial->transform()->setForward(direction);
    tutorialDir = direction;
}

void Player::TurnOffTutorial() {
    if (GOTutorial) GOTutorial->setActive(false);
}

}  // namespace Game1
