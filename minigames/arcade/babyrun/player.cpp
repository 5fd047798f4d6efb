/*
 * Slides the runner between lanes on joystick input and plays its finishing sequence. A lane
 * change runs ChangeLane, Waiting and back to MoveForward, the one state in which SetData accepts
 * input. The finish runs Jump, WaitingEnd, Dance and End, then reports the win to the controller.
 * All the timed states share counter, so each transition must leave it at the value the next state
 * starts from.
 */
#include "minigames/arcade/babyrun/player.h"

#include <array>

#include "minigames/arcade/babyrun/controller.h"
#include "minigames/arcade/babyrun/ui.h"
#include "minigames/common/state_names.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/spline_component.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "shell/sound/sound_manager.h"

namespace {

constexpr auto Game = arcade::Live<BabyRun_Controller>;

float LaneDistance() {
    const BabyRun_Controller* game = Game();
    return game ? game->LaneDistance : 1.0f;
}

}  // namespace

void BabyRun_Player::Init() {
    const engine::Vec3 at = transform()->localPosition();
    transform()->setLocalPosition({LaneDistance() * static_cast<float>(CurLane), 0, at.z});
    // The smoothed turn starts from the actual rotation, so its first step does not snap to
    // another angle.
    turnAngles_ = transform()->localEulerAngles();
}

void BabyRun_Player::StartGame() {
    SetMyState(MyState::MoveForward);
}

void BabyRun_Player::SetData(engine::Vec2 joystick) {
    if (MyStateVal != MyState::MoveForward) return;
    const int lanes = Game() ? Game()->MaxLane : 3;
    const float x = joystick.x;
    // The camera faces the runner from the front, so a push to the left leads to the higher lane.
    // From lane 1 of 3, x = -0.5 picks lane 2, where a further push left is ignored. A deflection
    // of exactly 0.3 does nothing.
    if (x < -kLaneDeflection) {
        if (CurLane >= lanes - 1) return;
        DesLane = CurLane + 1;
    } else if (x > kLaneDeflection) {
        if (CurLane <= 0) return;
        DesLane = CurLane - 1;
    } else {
        return;
    }
    counter = 0;
    const float z = transform()->localPosition().z;
    // Both ends come from lane numbers rather than the current x, so small errors cannot add up
    // over many changes.
    startPos = {LaneDistance() * static_cast<float>(CurLane), 0, z};
    endPos = {LaneDistance() * static_cast<float>(DesLane), 0, z};
    SetMyState(MyState::ChangeLane);
}

void BabyRun_Player::SetMyState(MyState state) {
    if (MyStateVal == state) return;
    MyStateVal = state;
    switch (state) {
        case MyState::ChangeLane:
            // The swipe hint has served its purpose once the runner changes lanes.
            if (BabyRun_Controller* game = Game(); game && game->UI) game->UI->SetSliderActive(false);
            break;
        case MyState::Dead:
            if (EffectDead) EffectDead->setActive(true);
            if (Animator) Animator->setTrigger("Dead");
            break;
        case MyState::Jump:
            // The jump may interrupt a lane change or its pause, whose leftover time would
            // otherwise start it partway along the path.
            counter = 0;
            desLocalEulerAngles = {0, 0, 0};
            if (BabyRun_Controller* game = Game(); game && Spline)
                Spline->transform()->setParent(game->transform());  // no longer riding the carrier
            if (Animator) {
                Animator->setFloat("Speed", 0);
                Animator->setTrigger("Jump");
            }
            break;
        case MyState::Dance:
            if (Animator) Animator->setTrigger("Dance");
            break;
        default:
            break;
    }
}

void BabyRun_Player::onUpdate() {
    const float dt = engine::Time::deltaTime();
    switch (MyStateVal) {
        case MyState::ChangeLane:
            counter += dt;
            transform()->setLocalPosition(engine::lerp(
                startPos, endPos, TimeChangeLane > 0 ? engine::clamp01(counter / TimeChangeLane) : 1));
            if (counter >= TimeChangeLane) {
                // CurLane keeps the old lane until the slide ends. The counter then runs down
                // instead of up: with the scene's 0.12 s slide and the 0.3 s pause, the next
                // change can start about 0.42 s after this one began. A stick still held by then
                // starts another.
                CurLane = DesLane;
                counter = kLanePause;
                SetMyState(MyState::Waiting);
            }
            return;
        case MyState::Waiting:
            counter -= dt;
            if (counter <= 0) SetMyState(MyState::MoveForward);
            return;
        case MyState::Jump: {
            counter += dt;
            // Kept apart because counter is zeroed below on the last frame; reading it afterwards
            // would put the runner back at the start of the path.
            const float reached = counter;
            // The turn begins in the last 30% of the jump, after 0.7 s of a one-second jump, and
            // carries on after landing.
            if (TimeJump > 0 && counter / TimeJump > 0.7f) desLocalEulerAngles = {0, 180, 0};
            if (counter > TimeJump) {
                counter = 0;
                SetMyState(MyState::WaitingEnd);
            }
            if (Spline) transform()->setPosition(Spline->worldPointAt(TimeJump > 0 ? reached / TimeJump : 1));
            break;
        }
        case MyState::WaitingEnd:
            counter += dt;
            if (counter >= 1) {
                counter = 0;
                desLocalEulerAngles = {0, 0, 0};
                SetMyState(MyState::Dance);
            }
            break;
        case MyState::Dance:
            counter += dt;
            if (counter >= 1) {
                SoundManager::PlaySFX(SFXID::Win1);
                // End is entered before the win is reported, and nothing in onUpdate leaves it, so
                // the report is made once.
                SetMyState(MyState::End);
                if (BabyRun_Controller* game = Game()) game->WinGame();
            }
            break;
        case MyState::MoveForward:
        case MyState::Dead:
        case MyState::End:
            return;
    }
    // Reached only from Jump, WaitingEnd and Dance; the other states return earlier and keep their
    // rotation.
    SmoothTurn(dt);
}

void BabyRun_Player::SmoothTurn(float dt) {
    // Each axis keeps its own velocity between frames, so when the target changes midway the turn
    // bends toward it without a jerk.
    for (int axis = 0; axis < 3; ++axis)
        turnAngles_[axis] = engine::smoothDamp(turnAngles_[axis], desLocalEulerAngles[axis], velocity[axis],
                                               kTurnSmoothTime, dt);
    transform()->setLocalEulerAngles(turnAngles_);
}

const char* BabyRun_Player::StateName(MyState state) {
    // The order must follow the enum's values, from MoveForward at 0 to End at 7.
    static constexpr std::array<const char*, 8> kNames = {"MoveForward", "ChangeLane", "Waiting", "Dead",
                                                          "Jump",        "WaitingEnd", "Dance",   "End"};
    return minigames::NameIn(kNames, state);
}
