/*
 * Drives a computer jumper through a state machine: onUpdate runs two countdowns and hands over to
 * Jump, which picks a side and lets BotMovement start the tween. The choice decides nothing about
 * survival; contact does, in onTriggerEnter through the base class. nextJumpRow ties these
 * together, and the player's closing reads it to tell which bots left the start and which row each
 * is on.
 */
#include "minigames/glassbridge/glass_bot.h"

#include <array>

#include "minigames/common/state_names.h"
#include "minigames/glassbridge/game_manager.h"
#include "minigames/glassbridge/glass_cntrl.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"

namespace Game10 {

namespace {

// The fallback is static because the function returns a reference, which must outlive the call
// when no manager is live.
const ConfigBots& Timings() {
    static const ConfigBots kDefaults;
    return GameManager::MyInstance ? GameManager::MyInstance->ConfigBots : kDefaults;
}

// Asks the player's gameOver, not the bot's own field; with no live player the bots carry on.
bool PlayerTeleported() {
    return glassPlayer::Instance && glassPlayer::Instance->gameOver;
}

}  // namespace

void glassBot::onUpdate() {
    const glassCntrl* bridge = Bridge();
    if (!isStart) {
        timeStartLeft = engine::Random::range(Timings().MinTimeStart, Timings().MaxTimeStart);
        isStart = true;
        state = State::IDLE;
        return;
    }
    const float dt = engine::Time::deltaTime();
    switch (state) {
        case State::IDLE:
            // The drawn wait is used up only while startGame is true, so the path display does not
            // shorten it.
            if (!bridge || !bridge->startGame) return;
            timeStartLeft -= dt;
            if (timeStartLeft <= 0) {
                state = State::JUMP;
                timeJumpLeft = Timings().TimeNextJump;
            }
            return;
        case State::JUMP:
            timeJumpLeft -= dt;
            if (!bridge) return;
            if (nextJumpRow > bridge->RowCount()) state = State::END;
            if (timeJumpLeft > 0 || isDead || hasArrived || PlayerTeleported()) return;
            Jump();
            return;
        default:
            return;
    }
}

void glassBot::Jump() {
    const glassCntrl* bridge = Bridge();
    if (nextJumpRow >= bridge->RowCount()) {
        EndMovement();
        return;
    }
    const engine::MeshRenderer* left = bridge->Panel(nextJumpRow, false);
    const engine::MeshRenderer* right = bridge->Panel(nextJumpRow, true);
    const bool coin = engine::Random::range(0.0f, 1.0f) < 0.5f;
    // A broken panel shows that the other one of its row holds.
    const bool leftGone = glassCntrl::IsBreaking(left) && glassCntrl::IsBroken(left);
    const bool rightGone = glassCntrl::IsBreaking(right) && glassCntrl::IsBroken(right);
    // True means right. A coin of 0.3 picks right, but a broken right panel forces left, and a
    // broken left one forces right whatever the coin. With both broken the result is left.
    BotMovement((coin || leftGone) && !rightGone);
    // Advanced at take-off, after BotMovement has used the old value; from here nextJumpRow - 1 is
    // the row the bot is on, which BreakAllGlasses relies on.
    ++nextJumpRow;
    timeJumpLeft = Timings().TimeNextJump;
}

void glassBot::BotMovement(bool isRight) {
    const glassCntrl* bridge = Bridge();
    const engine::MeshRenderer* panel = bridge ? bridge->Panel(nextJumpRow, isRight) : nullptr;
    if (!panel) return;
    if (anim) anim->setTrigger("Jump");
    const engine::Vec3 target = panel->transform()->position() + engine::Vec3(0, GlassHeight, 0);
    engine::tween::jumpTo(transform(), target, JumpForce, 1, kJumpSeconds);
    if (Jumpaudio && Jumpaudio->isActiveAndEnabled()) Jumpaudio->play();
}

void glassBot::onTriggerEnter(engine::Collider& other) {
    // Glass comes first, then the goal. Touching the goal and running out of rows in Jump both
    // lead to EndMovement, which acts once.
    HandleBreakingGlass(other);
    if (other.gameObject()->compareTag("Untagged") && other.gameObject()->name() == "Final") EndMovement();
}

const char* glassBot::StateName(State state) {
    static constexpr std::array<const char*, 4> kNames = {"NONE", "IDLE", "JUMP", "END"};
    return minigames::NameIn(kNames, state);
}

}  // namespace Game10
