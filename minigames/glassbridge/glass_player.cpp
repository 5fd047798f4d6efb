/*
 * Moves a jumper with tweens and settles its fate by contact, by the clock or by the closing.
 * Movement starts a jump and locks further ones through canJump; the trigger contact may turn it
 * into a fall; EndMovement ends the crossing and, for the player, starts the Win sequence. isDead,
 * hasArrived and gameOver gate these paths and are also read by the bots, which share this class.
 * Losses are reported when the dying time is over, the win when the closing is.
 */
#include "minigames/glassbridge/glass_player.h"

#include <string>

#include "minigames/glassbridge/game_manager.h"
#include "minigames/glassbridge/glass_bot.h"
#include "minigames/glassbridge/glass_cntrl.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "shell/flow/game_play_controller.h"
#include "shell/interface/widgets.h"

namespace Game10 {

engine::InstanceRef<glassPlayer> glassPlayer::Instance;

namespace {

void Trigger(const engine::Ref<engine::Animator>& anim, const char* name) {
    if (anim) anim->setTrigger(name);
}

// Skips a source that is missing or switched off, so the sounds are optional for each jumper.
void Play(const engine::Ref<engine::AudioSource>& voice) {
    if (voice && voice->isActiveAndEnabled()) voice->play();
}

}  // namespace

void glassPlayer::onCreate() {
    // IsMain has to be set before creation, or the player is not registered here and the bots
    // cannot see its gameOver.
    if (IsMain && !Instance) Instance = this;
}

void glassPlayer::onStart() {
    // Rebuilt from scratch, so the list holds each body once, and then held kinematic so that
    // physics forces do not disturb the tweens.
    rbs.clear();
    for (engine::Rigidbody* body : gameObject()->getComponentsInChildren<engine::Rigidbody>(true))
        rbs.emplace_back(body);
    IsKinematic(true);
}

void glassPlayer::IsKinematic(bool option) {
    // Switched off before the bodies are freed, since a running animator would go on posing the
    // figure against the physics. Passing true does not switch it on again.
    if (!option && anim) anim->setEnabled(false);
    for (const auto& body : rbs) {
        if (!body || body == RigidbodyIgnoreKinematic) continue;
        body->setIsKinematic(option);
    }
}

// A bridge assigned to this jumper wins over the shared instance. The result can be null, so
// callers check it.
glassCntrl* glassPlayer::Bridge() const {
    if (GlassCntrl) return GlassCntrl.get();
    return glassCntrl::Instance.get();
}

bool glassPlayer::CanTap() const {
    const glassCntrl* bridge = Bridge();
    return !isDead && !canJump && !gameOver && !hasArrived && bridge && bridge->startGame;
}

// ---- The player's jump ---------------------------------------------------------------------------------

void glassPlayer::Movement(bool right) {
    glassCntrl* bridge = Bridge();
    if (isDead || canJump || gameOver || !bridge || !bridge->startGame) return;
    engine::MeshRenderer* panel = bridge->Panel(CurJumpRow, right);
    // Leaves before canJump is set; past the last row there is no panel, and a lock taken here
    // would have no tween to release it.
    if (!panel) return;
    const engine::Vec3 target = panel->transform()->position();

    canJump = true;
    Trigger(anim, "Jump");
    ui::SetShown(GOArrow, false);

    engine::Transform* self = transform();
    engine::tween::moveZTo(self, target.z, kJumpSeconds);
    // Y takes two tweens, 14.4 to 16.26 and back, the second delayed by 0.5 s so that they do not
    // both write Y. Their handles are kept because a fall has to stop them; X and Z simply run
    // out.
    jumpUp_ = engine::tween::moveYTo(self, kArcTop, kJumpSeconds * 0.5f);
    jumpDown_ =
        engine::tween::moveYTo(self, kBridgeHeight, kJumpSeconds * 0.5f).setDelay(kJumpSeconds * 0.5f);
    engine::tween::moveXTo(self, target.x, kJumpSeconds);
    engine::Ref<glassPlayer> me = this;
    // Holds a Ref because the jumper may be gone when the tween ends. The lock is released in
    // every case, but the arrow returns only for a jumper still in play.
    auto land = [me] {
        if (!me) return;
        me->canJump = false;
        if (!me->isDead && !me->hasArrived && !me->gameOver) ui::SetShown(me->GOArrow, true);
    };
    if (engine::Transform* rig = camObj.get()) {
        engine::tween::moveZTo(rig, target.z, kJumpSeconds).onComplete(land);
        engine::tween::moveYTo(rig, kArcTop, kJumpSeconds * 0.5f);
        engine::tween::moveYTo(rig, kBridgeHeight, kJumpSeconds * 0.5f).setDelay(kJumpSeconds * 0.5f);
    } else {
        // Without a rig the jump would never unlock; a timer of the jump's length does it then.
        engine::log::warn("glassPlayer '" + name() + "': no camera rig; the jump unlocks on landing");
        engine::tween::valueTo(this, 0, 1, kJumpSeconds, nullptr).onComplete(land);
    }
    Play(Jumpaudio);
    // Counted at take-off, so during the jump CurJumpRow is already the row after the target.
    ++CurJumpRow;
}

// ---- Contacts and falls --------------------------------------------------------------------------------

void glassPlayer::onTriggerEnter(engine::Collider& other) {
    HandleBreakingGlass(other);
}

bool glassPlayer::HandleBreakingGlass(engine::Collider& other) {
    // The isDead test makes a fall happen once, even if the falling body touches more breaking
    // glass.
    if (!other.gameObject()->compareTag(kTagBreak) || isDead) return false;
    Play(audio);
    ui::SetShown(indicator, false);
    ui::SetShown(GOArrow, false);
    isDead = true;
    engine::log::debug("Die");
    if (glassCntrl* bridge = Bridge())
        bridge->BreakGlassByMeshRenderer(other.gameObject()->getComponent<engine::MeshRenderer>());
    ui::SetShown(finalCam, true);
    Trigger(anim, "Fall");
    // Both go before Drop starts its own Y tween; a jumpDown_ still running would pull the figure
    // back to 14.4 during the fall.
    jumpUp_.kill();
    jumpDown_.kill();
    Drop();
    if (IsMain && camObj) {
        // Detached first, so the rig no longer moves with a parent while it tilts over the length
        // of the fall.
        camObj->setParent(nullptr);
        engine::tween::rotateTo(camObj.get(), {90, 0, 0}, timeDie);
    }
    return true;
}

void glassPlayer::Drop() {
    engine::Ref<glassPlayer> me = this;
    // Axis 1 is Y: from the bridge at 14.4 a fall of 4 ends at 10.4. Bots fall the same way, but
    // only the player's fall reports a loss.
    engine::tween::moveAxisBy(transform(), 1, -deltaYDie, timeDie).onComplete([me] {
        if (me && me->IsMain && GameManager::MyInstance) GameManager::MyInstance->Lose();
    });
}

void glassPlayer::FallDown() {
    // As a trigger the collider no longer blocks, so nothing solid holds the figure up.
    if (auto* collider = gameObject()->getComponent<engine::Collider>()) collider->setIsTrigger(true);
    Play(audio);
    isDead = true;
    ui::SetShown(indicator, false);
    Trigger(anim, "Fall");
    Drop();
}

void glassPlayer::TimeUp() {
    // A jumper who has fallen, arrived or teleported has an outcome already, and the clock must
    // not add a second one.
    if (isDead || hasArrived || gameOver) return;
    isDead = true;
    ui::SetShown(indicator, false);
    ui::SetShown(GOArrow, false);
    if (glassCntrl* bridge = Bridge(); bridge && !bridge->ListSoilders.empty()) {
        const int pick = engine::Random::range(0, static_cast<int>(bridge->ListSoilders.size()));
        // An empty guard slot only costs the shot; the death and the loss below follow regardless.
        if (Soilder* guard = bridge->ListSoilders[static_cast<size_t>(pick)].get())
            ShootAt(*guard, transform());
    }
    Trigger(anim, "Dead");
    ui::SetShown(GOBlood, true);
    engine::Ref<glassPlayer> me = this;
    // A bare timer of timeDie: no value is used, and unlike Drop it does not lower the figure.
    engine::tween::valueTo(this, 0, 1, timeDie, nullptr).onComplete([me] {
        if (me && me->IsMain && GameManager::MyInstance) GameManager::MyInstance->Lose();
    });
}

// ---- The goal and the closing --------------------------------------------------------------------------

void glassPlayer::EndMovement() {
    if (hasArrived) return;  // a second arrival would walk it on past the goal
    ui::SetShown(indicator, false);
    Trigger(anim, "JumpGoal");
    hasArrived = true;
    ui::SetShown(GOArrow, false);

    engine::Transform* self = transform();
    // Measured from where the jumper is now, not from a row, so the step is 4 units from any
    // starting point.
    const float goalZ = self->position().z + kGoalStep;
    const float half = TimeMove * 0.5f;
    engine::tween::moveZTo(self, goalZ, TimeMove);
    engine::tween::moveYTo(self, kArcTop, half);
    // With TimeMove at 1 the figure rises to 16.26 in 0.5 s and sinks to the goal's 15.4 in the
    // next 0.5 s; the turn waits for the full second.
    engine::tween::moveYTo(self, kGoalHeight, half).setDelay(half);
    engine::tween::moveXTo(self, 0, TimeMove);
    engine::tween::rotateTo(self, {0, 180, 0}, kTurnSeconds).setDelay(TimeMove);
    if (engine::Transform* rig = camObj.get()) {
        engine::tween::moveZTo(rig, goalZ, TimeMove);
        engine::tween::moveYTo(rig, kArcTop, half);
        engine::tween::moveYTo(rig, kGoalHeight, half).setDelay(half);
        // The camera swings round with the player, so the closing over the bridge is in view.
        if (IsMain) engine::tween::rotateTo(rig, {0, 180, 0}, TimeMove).setDelay(TimeMove);
    }
    if (IsMain) {
        // Arrived: the level is won, so leaving during the closing keeps the win.
        if (GamePlayController* game = GamePlayController::Instance.get()) game->DecideWin();
        startSequence(Win());
    }
}

// Each step is awaited, so the bots at the start are shot before any glass shatters. With 3 bots
// to shoot and 10 rows, the win comes after about 2 + 0.3 + 5 = 7.3 s.
engine::Sequence glassPlayer::Win() {
    co_await engine::WaitSeconds(kClosingWait);
    co_await KillAllAliveBots();
    co_await BreakAllGlasses(kShatterStep);
    if (GameManager::MyInstance) GameManager::MyInstance->Win();
}

engine::Sequence glassPlayer::KillAllAliveBots() {
    glassCntrl* bridge = Bridge();
    if (!bridge) co_return;
    engine::Ref<glassCntrl> bridgeRef = bridge;
    // A copy, because the sequence sleeps inside the loop and the bridge's own list could change
    // meanwhile.
    const std::vector<engine::Ref<glassBot>> bots = bridge->ListBots;
    bool noGuardLogged = false;
    for (const auto& ref : bots) {
        glassBot* bot = ref.get();
        // Checked when the bot's turn comes: one that has jumped off since the closing began has
        // nextJumpRow above 0 and is left to BreakAllGlasses.
        if (!bot || bot->isDead || bot->canJump || bot->nextJumpRow > 0) continue;
        if (!bridgeRef) co_return;
        const auto& guards = bridgeRef->ListSoilders;
        if (guards.empty()) {
            if (!noGuardLogged)
                engine::log::warn("glassPlayer: no guard at the closing; the bots die unshot");
            noGuardLogged = true;
        } else {
            const int pick = engine::Random::range(0, static_cast<int>(guards.size()));
            if (Soilder* guard = guards[static_cast<size_t>(pick)].get()) ShootAt(*guard, bot->transform());
        }
        Trigger(bot->anim, "Dead");
        ui::SetShown(bot->GOBlood, true);
        ui::SetShown(bot->indicator, false);
        // This is what keeps the bot from jumping later, since its onUpdate tests isDead before
        // each jump.
        bot->isDead = true;
        co_await engine::WaitSeconds(kShotGap);
    }
}

engine::Sequence glassPlayer::BreakAllGlasses(float wfs) {
    // A Ref, tested again on each pass, because the bridge may be destroyed during the wait
    // between rows.
    engine::Ref<glassCntrl> bridge = Bridge();
    if (!bridge) co_return;
    const int rows = bridge->RowCount();
    for (int r = 0; r < rows && bridge; ++r) {
        for (bool right : {false, true}) {
            engine::MeshRenderer* panel = bridge->Panel(r, right);
            if (!panel || glassCntrl::IsBroken(panel)) continue;
            bridge->BreakGlassByMeshRenderer(panel);
            // Safe panels become breaking ones too, so a bot that lands here after the sweep has
            // passed falls on contact.
            panel->gameObject()->setTag(kTagBreak);
        }
        // A bot's row is nextJumpRow - 1, so one with nextJumpRow 4 drops when r is 3. A bot at 0
        // never left the start and is passed over.
        for (const auto& ref : bridge->ListBots)
            if (glassBot* bot = ref.get(); bot && bot->nextJumpRow > 0 && bot->nextJumpRow - 1 == r)
                bot->FallDown();
        co_await engine::WaitSeconds(wfs);
    }
}

}  // namespace Game10
