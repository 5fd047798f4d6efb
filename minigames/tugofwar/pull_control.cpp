/*
 * Runs a tug-of-war match from waiting to reported result. Each frame, taps and the computer's
 * timed pulls shift one shared group in opposite directions while the clock runs down. Contact
 * with the gap's trigger drops the front member of a team or, once enough have fallen, ends the
 * match. The three ways to finish meet in one gate that lets only the first through, then starts a
 * timed sequence driven by a table row. The lists of standing members shrink as members fall,
 * while the full team lists stay whole for animation and explosions.
 */
#include "minigames/tugofwar/pull_control.h"

#include <algorithm>
#include <array>
#include <memory>

#include "minigames/arcade/common/level_record.h"
#include "minigames/common/state_names.h"
#include "minigames/tugofwar/canvas_manager.h"
#include "minigames/tugofwar/pull_character.h"
#include "minigames/tugofwar/pull_pad.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_burst.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "shell/sound/sound_manager.h"

namespace Game13 {

engine::InstanceRef<pullControl> pullControl::MyInstance;

namespace {

// Seconds per crossing of the bar, used only when the level table has no entries.
constexpr float kFallbackTapDuration = 1.2f;
const engine::Color kRedClock{1, 0, 0, 1};

PullCharacter* CharacterOf(const engine::Rigidbody* member) {
    return member ? member->gameObject()->getComponent<PullCharacter>() : nullptr;
}

// The animator set on the member's PullCharacter wins; a component on the member's own object is
// the fallback. The result is null for a null member or when neither exists, so callers test it.
engine::Animator* AnimatorOf(const engine::Rigidbody* member) {
    if (PullCharacter* character = CharacterOf(member); character && character->Animator)
        return character->Animator.get();
    return member ? member->gameObject()->getComponent<engine::Animator>() : nullptr;
}

engine::AudioSource* AudioOf(const engine::Rigidbody* member) {
    if (PullCharacter* character = CharacterOf(member); character && character->Audio)
        return character->Audio.get();
    return member ? member->gameObject()->getComponent<engine::AudioSource>() : nullptr;
}

// Silently does nothing without a source, without a clip, or while the source is inactive, so
// callers can pass optional voices straight in.
void Play(engine::AudioSource* voice) {
    if (voice && voice->clip && voice->isActiveAndEnabled()) voice->play();
}

using Pose = engine::Ref<engine::Transform> pullControl::*;
using Team = std::vector<engine::Ref<engine::Rigidbody>> pullControl::*;

// How an ending plays: the camera flies to its pose, the lever is pulled, the blasts throw the beaten
// teams and the rope while the winners cheer, the thrown go limp, and after a last look (and, in some, a
// closing camera move of its own second) the result. The seconds are the waits between those steps.
struct EndingSteps {
    // Poses and teams are pointers to members, not objects: the table is a compile-time constant,
    // and each row is resolved against the running controller when its ending plays.
    Pose pose;
    double toLever;
    double toBlast;
    bool throwsEnemies;
    bool throwsPlayers;
    Team cheering;  // null: nobody cheers
    double toRagdolls;
    double lastLook;
    Pose closingPose;  // null: none
    SFXID sound;
    bool won;
};

// The endings after None, in the order of pullControl::Ending: the win, the loss, the time-out.
constexpr std::array<EndingSteps, 3> kEndingSteps{{
    {.pose = &pullControl::TFCamWin,
     .toLever = 1,
     .toBlast = 0.2,
     .throwsEnemies = true,
     .throwsPlayers = false,
     .cheering = &pullControl::playerRb,
     .toRagdolls = 0.25,
     .lastLook = 5,
     .closingPose = nullptr,
     .sound = SFXID::Win2,
     .won = true},
    {.pose = &pullControl::TFCamLose1,
     .toLever = 1,
     .toBlast = 0.25,
     .throwsEnemies = false,
     .throwsPlayers = true,
     .cheering = &pullControl::enemyRb,
     .toRagdolls = 0.2,
     .lastLook = 2,
     .closingPose = &pullControl::TFCamLose2,
     .sound = SFXID::Lose2,
     .won = false},
    {.pose = &pullControl::TFCamGameOver,
     .toLever = 1,
     .toBlast = 0.2,
     .throwsEnemies = true,
     .throwsPlayers = true,
     .cheering = nullptr,
     .toRagdolls = 0.2,
     .lastLook = 5,
     .closingPose = nullptr,
     .sound = SFXID::Lose2,
     .won = false},
}};

}  // namespace

// ---- Creation ------------------------------------------------------------------------------------------

void pullControl::onCreate() {
    GamePlayController::onCreate();
    // A second controller created while one is live leaves the first in place.
    if (!MyInstance) MyInstance = this;
}

void pullControl::onDestroy() {
    // Only the registered controller clears the entry, so destroying another one does not
    // unregister the live one.
    if (MyInstance.get() == this) MyInstance = nullptr;
}

void pullControl::onStart() {
    PrepareLevel();
}

void pullControl::PrepareLevel() {
    // Reached from both onStart and RealStartGame; whichever comes first does the work. The canvas
    // has to be live by then, since a later call returns here without setting its duration or
    // clock.
    if (prepared_) return;
    prepared_ = true;
    level_ = arcade::ReadCurrentLevel("TugOfWar");
    const auto& levels = ConfigLevelDesign.ListData;
    float tapDuration = kFallbackTapDuration;
    if (levels.empty()) {
        engine::log::error("TugOfWar: the level table is empty; the power bar sweeps in " +
                           std::to_string(kFallbackTapDuration) + " s");
    } else {
        // Levels past the end of the table reuse the last entry: with 5 entries, level 3 uses
        // entry 3 and level 9 uses min(9, 4) = 4.
        entry_ = std::min(level_, static_cast<int>(levels.size()) - 1);
        tapDuration = levels[static_cast<size_t>(entry_)].TapDuration;
    }
    if (CanvasManager* canvas = CanvasManager::Instance.get()) {
        canvas->Duration = tapDuration;
        canvas->SetTimerText(Timer);
        if (canvas->GOTutorial) canvas->GOTutorial->setActive(true);
    }
    // Taken before anyone falls. The number of fallen members is always worked out as this start
    // count minus those still standing, so these must not change during play.
    playerCount = static_cast<int>(ListPlayerRb.size());
    enemyCount = static_cast<int>(ListEnemyRb.size());
}

// ---- Play ----------------------------------------------------------------------------------------------

void pullControl::StartGame() {
    RealStartGame();
}

void pullControl::RealStartGame() {
    if (startGame) return;  // once per level
    // Does nothing if onStart has already prepared the level; otherwise the sweep below would
    // start without the level's duration.
    PrepareLevel();
    startGame = true;
    if (CanvasManager* canvas = CanvasManager::Instance.get()) {
        if (canvas->GOPowerBar) canvas->GOPowerBar->setActive(true);
        if (canvas->GOTutorial) canvas->GOTutorial->setActive(false);
        canvas->StartPowerBar();
    }
    TriggerTeam(enemyRb, "Pull");
    TriggerTeam(playerRb, "Pull");
    Play(yellingAudio.get());
}

engine::Vec3 pullControl::PullDirection() const {
    return transform()->forward();
}

void pullControl::onUpdate() {
    // Pulls and the clock run only between the start and the first ending; from then on the ending
    // sequence alone drives the match.
    if (!startGame || gameEnd) return;
    const float dt = engine::Time::deltaTime();
    const bool tapped = Pad && Pad->PressedThisFrame();
    const bool held = Pad && Pad->IsHeld();
    if (tapped) {
        CanvasManager* canvas = CanvasManager::Instance.get();
        // Asking for the bonus also stops, marks and restarts the indicator, so it must be asked
        // exactly once per tap. Without a canvas the tap still pulls, at base speed.
        const float bonus = canvas ? canvas->GetBonusForceByUI() : 0;
        // With the default pullSpeed of 5 and a green bonus of 5, the group moves (5 + 5) / 60,
        // about 0.167 units, spread over PlayerPullDuration; a tap outside both zones gives 5 /
        // 60, about 0.083.
        PullGroup(PullDirection() * ((bonus + pullSpeed) * kPullStepSeconds), PlayerPullDuration);
        ++taps_;
        if (bonus > 0) ++bonusTaps_;
    } else if (!held) {
        // Holding the screen pauses this countdown without resetting it, so the computer resumes
        // with whatever time was left.
        botPullTime -= dt;
        if (botPullTime <= 0) {
            // The computer's pull is applied in one step rather than spread over time: at the
            // default force of 0.5 it is 0.5 / 60, about 0.008 units, against the pull direction.
            if (moveObj)
                moveObj->setPosition(moveObj->position() -
                                     PullDirection() * (BotPullForce * kPullStepSeconds));
            // Restarts from the full duration and drops any overshoot, so a long frame yields one
            // computer pull, not several.
            botPullTime = BotPullDuration;
            ++botPulls_;
        }
    }
    UpdateTimer();
}

void pullControl::PullGroup(engine::Vec3 offset, float seconds) {
    engine::Transform* group = moveObj.get();
    if (!group) return;
    // A zero or negative duration applies the whole offset at once, with no tween.
    if (seconds <= 0) {
        group->setPosition(group->position() + offset);
        return;
    }
    // Each move adds its own share every frame, so taps still under way and the computer's pulls add up.
    auto done = std::make_shared<float>(0.0f);
    // The tween outlives this call, so it keeps its own reference and checks it each step in case
    // the group is gone. The progress is shared through a pointer so that copies of the callback
    // agree on it.
    engine::Ref<engine::Transform> moved = group;
    engine::tween::valueTo(group, 0, 1, seconds, [moved, done, offset](float share) {
        if (!moved) return;
        // Adds only the progress since the last step: shares of 0.25, 0.6 and 1 add 0.25, 0.35 and
        // 0.4 of the offset, which sum to exactly one offset. Setting an absolute position instead
        // would wipe out the other pulls.
        moved->setPosition(moved->position() + offset * (share - *done));
        *done = share;
    });
}

void pullControl::UpdateTimer() {
    Timer -= engine::Time::deltaTime();
    CanvasManager* canvas = CanvasManager::Instance.get();
    if (canvas) canvas->SetTimerText(Timer);
    // The flag makes the colour change happen once, not on every remaining frame.
    if (Timer <= RedTimer && !redShown_) {
        redShown_ = true;
        if (canvas && canvas->TxtTimer) canvas->TxtTimer->color = kRedClock;
    }
    if (Timer <= 0) {
        // The last frame usually overshoots below zero, so both the stored time and the text are
        // set back to 0 before the ending starts. The ending sets gameEnd, which keeps onUpdate
        // from coming here again.
        Timer = 0;
        if (canvas) canvas->SetTimerText(0);
        HandleGameOver();
    }
}

// ---- The gap -------------------------------------------------------------------------------------------

void pullControl::onTriggerEnter(engine::Collider& other) {
    // Once an ending has begun, bodies thrown through the gap by the blasts must not count as
    // falls.
    if (gameEnd) return;
    const std::string& tag = other.gameObject()->tag();
    if (tag == kPlayerTag)
        MemberAtGap(ListPlayerRb, playerCount, kPlayerFallsBeforeLoss, other, &pullControl::HandleLoseGame);
    else if (tag == kEnemyTag)
        MemberAtGap(ListEnemyRb, enemyCount, kEnemyFallsBeforeWin, other, &pullControl::HandleWinGame);
}

bool pullControl::MemberAtGap(std::vector<engine::Ref<engine::Rigidbody>>& standing, int startCount,
                              int fallsAllowed, const engine::Collider& other,
                              void (pullControl::*ending)()) {
    // Only the front standing member can be taken. Erasing it makes the next one the front, so
    // another collider of the same falling body no longer matches and cannot count twice.
    if (standing.empty()) return false;  // nobody left to fall: nothing to do
    engine::Rigidbody* front = standing.front().get();
    if (!front || other.attachedRigidbody() != front) return false;
    const int fallen = startCount - static_cast<int>(standing.size());
    // With 5 own members and 2 falls allowed, the contacts find 0, 1 and then 2 fallen: the first
    // two members drop, and the third triggers the loss. That third member is neither dropped nor
    // erased, so the fallen count stays at 2.
    if (fallen >= fallsAllowed) {
        (this->*ending)();
    } else {
        StartFalling(*front);
        standing.erase(standing.begin());
    }
    return true;
}

void pullControl::StartFalling(engine::Rigidbody& member) {
    if (engine::Animator* animator = AnimatorOf(&member)) animator->setTrigger("Fall");
    // It leaves the group: the rope no longer drags it while it falls.
    member.transform()->setParent(nullptr, true);
    // Gravity has no effect on a kinematic body, so the member falls only once both settings are
    // changed.
    member.setUseGravity(true);
    member.setIsKinematic(false);
    Play(AudioOf(&member));
}

// ---- Endings -------------------------------------------------------------------------------------------

void pullControl::EndGame() {
    // This flag closes off onUpdate, onTriggerEnter and any further ending, so it is set before
    // anything else is torn down.
    gameEnd = true;
    if (CanvasManager* canvas = CanvasManager::Instance.get()) {
        canvas->StopPowerBar();
        // Shown during play only: a bar left standing through the ending reads as if taps still counted.
        if (canvas->GOPowerBar) canvas->GOPowerBar->setActive(false);
    }
}

void pullControl::BeginEnding(Ending ending) {
    if (gameEnd) return;  // only the first ending counts
    EndGame();
    ending_ = ending;
    startSequence(EndingSequence(ending));
}

void pullControl::HandleWinGame() {
    // Has to come before BeginEnding, which sets gameEnd. The check keeps a win that arrives after
    // another ending from being decided.
    if (!gameEnd) DecideWin();  // the rival team is down: leaving during the ending keeps the win
    BeginEnding(Ending::Win);
}

void pullControl::HandleLoseGame() {
    BeginEnding(Ending::Lose);
}

void pullControl::HandleGameOver() {
    BeginEnding(Ending::GameOver);
}

engine::Sequence pullControl::EndingSequence(Ending ending) {
    static_assert(static_cast<int>(Ending::Win) == 1 && static_cast<int>(Ending::GameOver) == 3);
    // None has no row, hence the minus one: Win (1) reads row 0 and GameOver (3) reads row 2.
    // Passing None would read outside the table; the assert guards the numbering this relies on.
    const EndingSteps& steps = kEndingSteps[static_cast<size_t>(ending) - 1];
    MoveCamera((this->*steps.pose).get());
    co_await engine::WaitSeconds(steps.toLever);
    PullLever();
    co_await engine::WaitSeconds(steps.toBlast);
    // The blast has to precede the ragdolls: it frees and throws the main bodies, and SetRagdoll
    // then hands each main body's speed to its limp parts. In the other order Explode would skip
    // the members as already limp.
    if (steps.throwsEnemies) ExplodeAllEnemies();
    if (steps.throwsPlayers) ExplodeAllPlayers();
    ExplodeRope();
    if (steps.cheering) TriggerTeam(this->*steps.cheering, "Victory");
    // Gives the physics time to turn the blast into speed before the ragdolls take that speed
    // over.
    co_await engine::WaitSeconds(steps.toRagdolls);
    if (steps.throwsEnemies) EnableEnemiesRagdolls();
    if (steps.throwsPlayers) EnablePlayersRagdolls();
    co_await engine::WaitSeconds(steps.lastLook);
    if (steps.closingPose) {
        MoveCamera((this->*steps.closingPose).get());
        // Waits out the closing camera move. The loss therefore reports after 1 + 0.25 + 0.2 + 2 +
        // 1 = 4.45 seconds, and the win, which has no closing move, after 6.45.
        co_await engine::WaitSeconds(kCameraMoveSeconds);
    }
    RealEndGame();
    SoundManager::PlaySFX(steps.sound);
    // Set before the result is reported, so State already reads Won or Lost while WinGame or
    // LoseGame runs.
    resultReported_ = true;
    if (steps.won)
        WinGame();
    else
        LoseGame();
}

void pullControl::MoveCamera(const engine::Transform* pose) {
    engine::Transform* camera = TFMainCamera.get();
    if (!camera || !pose) {
        engine::log::warn("TugOfWar: a camera move without a camera or a pose is skipped");
        return;
    }
    // Ends any earlier move first; two tweens on the same camera would both write its position and
    // rotation.
    engine::tween::killAll(camera);
    engine::tween::moveTo(camera, pose->position(), kCameraMoveSeconds);
    engine::tween::rotateTo(camera, pose->eulerAngles(), kCameraMoveSeconds);
}

void pullControl::PullLever() {
    if (Leveranim) Leveranim->setEnabled(true);
    Play(Leveraudio.get());
}

void pullControl::Explode(const std::vector<engine::Ref<engine::Rigidbody>>& team,
                          const engine::Transform* centre, float force) {
    // Without a centre the members are still freed and thrown, but from the world's origin and
    // with no burst or bang.
    const engine::Vec3 at = centre ? centre->position() : engine::Vec3(0, 0, 0);
    if (centre) {
        // The blast itself, where the scene gives it one: a burst of fire and its bang.
        if (auto* burst = centre->gameObject()->getComponent<engine::ParticleBurst>()) burst->play();
        Play(centre->gameObject()->getComponent<engine::AudioSource>());
    }
    for (const auto& ref : team) {
        engine::Rigidbody* member = ref.get();
        if (!member) continue;
        // A member already lying limp (it fell onto the spikes) has nothing left to throw.
        if (const PullCharacter* character = CharacterOf(member); character && character->IsRagdoll())
            continue;
        // A running animator would keep posing the figure against the physics.
        if (engine::Animator* animator = AnimatorOf(member)) animator->setEnabled(false);
        member->setUseGravity(true);
        // Must come before the force, because a kinematic body ignores forces.
        member->setIsKinematic(false);
        member->addExplosionForce(force, at, kExplosionRadius, kExplosionUpwardsModifier);
        Play(AudioOf(member));
    }
}

void pullControl::ExplodeAllEnemies() {
    Explode(enemyRb, TFExplosionEnemy.get(), ExplosionForce);
}

void pullControl::ExplodeAllPlayers() {
    Explode(playerRb, TFExplosionPlayer.get(), ExplosionForce);
}

// The segments get no blast force of their own; they are only released to gravity and to whatever
// they are joined to or hit by.
void pullControl::ExplodeRope() {
    for (const auto& segment : rope) {
        if (!segment) continue;
        segment->setUseGravity(true);
        segment->setIsKinematic(false);
    }
}

void pullControl::SetTeamRagdolls(const std::vector<engine::Ref<engine::Rigidbody>>& team) {
    // Members without a PullCharacter are passed over, and those already limp are left as they lie
    // by SetRagdoll itself.
    for (const auto& member : team)
        if (PullCharacter* character = CharacterOf(member.get())) character->SetRagdoll(true);
}

void pullControl::EnableEnemiesRagdolls() {
    SetTeamRagdolls(enemyRb);
}

void pullControl::EnablePlayersRagdolls() {
    SetTeamRagdolls(playerRb);
}

void pullControl::TriggerTeam(const std::vector<engine::Ref<engine::Rigidbody>>& team, const char* trigger) {
    for (const auto& member : team)
        if (engine::Animator* animator = AnimatorOf(member.get())) animator->setTrigger(trigger);
}

void pullControl::RealEndGame() {
    SoundManager::StopMusic();
    if (yellingAudio) yellingAudio->stop();
    if (CanvasManager* canvas = CanvasManager::Instance.get()) {
        if (canvas->GOPowerBar) canvas->GOPowerBar->setActive(false);
        // The clock stays visible throughout the ending and disappears only here, just before the
        // result, whereas EndGame hides the power bar at the start of it.
        if (canvas->GOTimer) canvas->GOTimer->setActive(false);
    }
}

// ---- State dumps ---------------------------------------------------------------------------------------

pullControl::MatchState pullControl::State() const {
    if (!startGame) return MatchState::Waiting;
    // Tested before the ending itself, because ending_ keeps its value after the report. A
    // time-out thus reads TimeOut during its sequence and Lost afterwards.
    if (resultReported_) return ending_ == Ending::Win ? MatchState::Won : MatchState::Lost;
    switch (ending_) {
        case Ending::None:
            return MatchState::Pulling;
        case Ending::Win:
            return MatchState::Winning;
        case Ending::Lose:
            return MatchState::Losing;
        case Ending::GameOver:
            return MatchState::TimeOut;
    }
    return MatchState::Pulling;
}

const char* pullControl::StateName(MatchState state) {
    // The names stand in the order of MatchState's values; a new state needs its name at the same
    // position.
    static constexpr std::array<const char*, 7> kNames = {"Waiting", "Pulling", "Winning", "Losing",
                                                          "TimeOut", "Won",     "Lost"};
    return minigames::NameIn(kNames, state);
}

void pullControl::describeState(engine::StateFields& out) const {
    out.set("state", StateName(State()));
    out.set("level", level_);
    out.set("clock", Timer);
    out.set("LevelEntry", entry_);
    if (const CanvasManager* canvas = CanvasManager::Instance.get()) out.set("TapDuration", canvas->Duration);
    out.set("botPullTime", botPullTime);
    out.set("PlayerFallen", PlayerFallen());
    out.set("EnemyFallen", EnemyFallen());
    out.set("Taps", taps_);
    out.set("BonusTaps", bonusTaps_);
    out.set("BotPulls", botPulls_);
    // The group's position measured along the pull direction: player taps raise it and computer
    // pulls lower it. It is measured from the world's origin, not from where the group started, so
    // compare two readings to get the distance moved.
    if (moveObj) out.set("GroupOffset", engine::dot(moveObj->position(), PullDirection()));
}

}  // namespace Game13
