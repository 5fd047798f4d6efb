/*
 * Runs a level as a state machine: waiting, countdown, play, the last stretch after the clock,
 * then a win or a death. A carrier is slid between track markers by elapsed time, while random
 * pauses send figures out to lunge. The list of ready figures links the two ends of a lunge:
 * EnemyAttack takes an index out and MoveDownDone puts it back. PlayDead can cut the run short
 * from outside the update, until a result stands. The countdown and the pause after a death share
 * one counter.
 */
#include "minigames/arcade/babyrun/controller.h"

#include <algorithm>
#include <limits>
#include <string>

#include "minigames/arcade/babyrun/camera.h"
#include "minigames/arcade/babyrun/enemy.h"
#include "minigames/arcade/babyrun/player.h"
#include "minigames/arcade/babyrun/ui.h"
#include "minigames/arcade/common/level_record.h"
#include "minigames/arcade/common/loss_cause.h"
#include "minigames/arcade/common/state_report.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "shell/sound/sound_manager.h"

engine::InstanceRef<BabyRun_Controller> BabyRun_Controller::MyInstance;

namespace {

// Milliseconds for the clock, kept inside int for any configured time.
int Milliseconds(float seconds) {
    // Clamped as a double before the cast, since converting a value outside int's range is
    // undefined. 12.5 s gives 12500, and the slightly negative time of the last frame shows as 0.
    const double ms = static_cast<double>(seconds) * 1000.0;
    return static_cast<int>(std::clamp(ms, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

engine::Vec3 LocalOf(const engine::Ref<engine::Transform>& marker) {
    return marker ? marker->localPosition() : engine::Vec3(0);
}

}  // namespace

// ---- Creation ------------------------------------------------------------------------------------------

void BabyRun_Controller::onCreate() {
    SoundManager::StopAllSFX();
    GamePlayController::onCreate();
    MyInstance = this;
    level_ = arcade::ReadCurrentLevel("BabyRun");  // the level changes nothing here
    // Must come before the set-up below: it may swap the lunge pauses, and MinTimeAttack is used
    // for the first one.
    CheckTrackLimits();
    if (MovingObject) MovingObject->setLocalPosition(LocalOf(Begin));
    ShowClock();
    if (Player) Player->Init();
    indexAvaliable.clear();
    for (int i = 0; i < static_cast<int>(Enemies.size()); ++i) {
        if (!Enemies[static_cast<size_t>(i)]) continue;
        // Each figure gets its own index, which is also its lane. Empty slots never enter the
        // ready list but keep their place in Enemies, so the later indices still match their
        // lanes.
        Enemies[static_cast<size_t>(i)]->Init(i);
        indexAvaliable.push_back(i);
    }
    if (Camera) Camera->Init();
    // The first lunge waits between kFirstAttackDelay and kFirstAttackDelay + MinTimeAttack,
    // counted from the start of play because the countdown does not run this timer.
    curTimeAttack = engine::Random::range(0.0f, MinTimeAttack) + kFirstAttackDelay;
    // Taken now because TimePlay itself counts down during play. The countdown is included, as the
    // carrier already moves then: with 3 s of waiting and 27 s of play, it has covered a tenth of
    // the way to Jump when play begins.
    totalMovingTime = TimePlay + TimeWaiting;
}

void BabyRun_Controller::CheckTrackLimits() {
    if (!MovingObject || !Begin || !Jump || !JumpEnd)
        engine::log::error(
            "BabyRun: the track lacks its carrier or a marker; the runners stay where they are");
    if (!Player) engine::log::error("BabyRun: the scene has no runner; the level cannot be won or lost");
    if (MaxLane < 1) {
        engine::log::error("BabyRun: " + std::to_string(MaxLane) + " lanes; using 1");
        MaxLane = 1;
    }
    if (static_cast<int>(Enemies.size()) < MaxLane)
        engine::log::warn("BabyRun: " + std::to_string(Enemies.size()) + " figures for " +
                          std::to_string(MaxLane) + " lanes; the lanes without one are never bitten");
    if (MinTimeAttack > MaxTimeAttack) {
        engine::log::warn("BabyRun: the shortest pause between lunges is longer than the longest; swapped");
        std::swap(MinTimeAttack, MaxTimeAttack);
    }
}

// ---- The level, frame by frame -------------------------------------------------------------------------

void BabyRun_Controller::StartGame() {
    // Only the first call counts; a later one would start the countdown again in the middle of a
    // run.
    if (MyStateVal != MyState::Waiting) return;
    counter = TimeWaiting;
    ShowClock();
    // Setting FirstMove again would reset the camera's counter and restart its move.
    if (Camera && Camera->MyStateVal != BabyRun_Camera::MyState::FirstMove)
        Camera->SetMyState(BabyRun_Camera::MyState::FirstMove);
    MyStateVal = MyState::Countdown;
}

void BabyRun_Controller::onUpdate() {
    const float dt = engine::Time::deltaTime();
    switch (MyStateVal) {
        case MyState::Countdown:
            UpdateMovingObjectPlay(dt);
            counter -= dt;
            if (counter <= 0) BeginPlay();
            break;
        case MyState::Playing:
            UpdatePlaying(dt);
            break;
        case MyState::WaitingEnd:
            // No new lunge can start in this state, since only UpdatePlaying calls EnemyAttack, so
            // the wait covers just the lunges already out. The carrier keeps moving after the win
            // is decided and stops at JumpEnd.
            UpdateMovingObjectJump(dt);
            // A bite already under way may still land after the clock; once none is, the run is survived
            // and leaving during the collapse and the dance keeps the win.
            if (!WinDecided() && !BiteUnderWay()) DecideWin();
            break;
        case MyState::PlayerDead:
            // The carrier is not moved here, so the track stands still from the fatal bite on.
            counter -= dt;
            if (counter <= 0) MyStateVal = MyState::Lose;
            break;
        case MyState::Lose:
            // The state changes before the call, so LoseGame is reached from here once and not
            // again on the next frame.
            MyStateVal = MyState::Stopped;
            LoseGame();
            break;
        case MyState::Waiting:
        case MyState::Win:
        case MyState::Stopped:
            break;
    }
}

void BabyRun_Controller::BeginPlay() {
    if (Player) Player->MyStateVal = BabyRun_Player::MyState::MoveForward;
    for (const auto& enemy : Enemies)
        if (enemy) enemy->MyStateVal = BabyRun_Enemy::MyState::MoveForward;
    timeShowSlide = kSwipeHintSeconds;
    if (UI) {
        UI->SetVariableJoystickActive(true);
        UI->SetSliderActive(true);
    }
    MyStateVal = MyState::Playing;
}

void BabyRun_Controller::UpdatePlaying(float dt) {
    UpdateMovingObjectPlay(dt);
    TimePlay -= dt;
    curTimeAttack -= dt;
    timeShowSlide -= dt;
    if (timeShowSlide <= 0) {
        // Hides the hint a single time: a frame's dt is far too small to change the largest float,
        // so the timer does not run out again.
        timeShowSlide = std::numeric_limits<float>::max();
        if (UI) UI->SetSliderActive(false);
    }
    if (curTimeAttack <= 0) {
        // The next pause is drawn even if EnemyAttack then finds too few ready figures; that lunge
        // is skipped, not postponed.
        curTimeAttack = engine::Random::range(MinTimeAttack, MaxTimeAttack);
        EnemyAttack();
    }
    if (Player && UI) Player->SetData(UI->GetVariableJoystickVal());
    ShowClock();
    // Checked last, so a lunge begun in this same frame is still out when the state changes, and
    // WaitingEnd waits for it.
    if (TimePlay <= 0) BeginJump();
}

void BabyRun_Controller::BeginJump() {
    counter = 0;
    if (Player) Player->SetMyState(BabyRun_Player::MyState::Jump);
    // The second stretch is timed from zero, with totalMovingTime recomputed below as its length
    // in seconds.
    movingCounter = 0;
    // The last stretch at the speed of the run so far.
    const float run = Jump && Begin ? Jump->position().z - Begin->position().z : 0;
    // For example, 60 units run in 30 s is a speed of 2, so a last stretch of 10 units takes 5 s.
    // If no positive speed comes out, the time is 0 and the carrier goes to JumpEnd on the next
    // update.
    const float last = JumpEnd && Jump ? JumpEnd->position().z - Jump->position().z : 0;
    const float speed = totalMovingTime > 0 ? run / totalMovingTime : 0;
    totalMovingTime = speed > 0 ? last / speed : 0;
    MyStateVal = MyState::WaitingEnd;
}

void BabyRun_Controller::UpdateMovingObjectPlay(float dt) {
    movingCounter += dt;
    if (!MovingObject) return;
    // The blend starts from the two markers each frame rather than adding steps, so no error
    // builds up; past the full time the carrier rests on Jump.
    const float t = totalMovingTime > 0 ? engine::clamp01(movingCounter / totalMovingTime) : 1.0f;
    MovingObject->setLocalPosition(engine::lerp(LocalOf(Begin), LocalOf(Jump), t));
}

void BabyRun_Controller::UpdateMovingObjectJump(float dt) {
    movingCounter += dt;
    if (!MovingObject) return;
    const float t = totalMovingTime > 0 ? engine::clamp01(movingCounter / totalMovingTime) : 1.0f;
    MovingObject->setLocalPosition(engine::lerp(LocalOf(Jump), LocalOf(JumpEnd), t));
}

void BabyRun_Controller::EnemyAttack() {
    if (indexAvaliable.size() < 2) return;  // one figure always stays at rest, so one lane is free
    // The upper bound is exclusive, so k is a valid index. With lanes 0, 1 and 2 ready, k = 1
    // sends out lane 1 and leaves 0 and 2; one more lunge may follow before the size check above
    // stops them.
    const int k = engine::Random::range(0, static_cast<int>(indexAvaliable.size()));
    const int lane = indexAvaliable[static_cast<size_t>(k)];
    indexAvaliable.erase(indexAvaliable.begin() + k);
    if (lane >= 0 && lane < static_cast<int>(Enemies.size()) && Enemies[static_cast<size_t>(lane)])
        Enemies[static_cast<size_t>(lane)]->SetMyState(BabyRun_Enemy::MyState::MoveUp);
}

// Makes a figure ready to lunge again; without it the list would shrink to one entry and the
// lunges would end. An unknown figure is ignored.
void BabyRun_Controller::MoveDownDone(BabyRun_Enemy& enemy) {
    for (int i = 0; i < static_cast<int>(Enemies.size()); ++i) {
        if (Enemies[static_cast<size_t>(i)].get() != &enemy) continue;
        // A duplicate would let the size check in EnemyAttack count one figure twice and send out
        // the last one at rest.
        if (std::find(indexAvaliable.begin(), indexAvaliable.end(), i) == indexAvaliable.end())
            indexAvaliable.push_back(i);
        return;
    }
}

bool BabyRun_Controller::BiteUnderWay() const {
    return std::any_of(Enemies.begin(), Enemies.end(), [](const auto& enemy) {
        return enemy && (enemy->MyStateVal == BabyRun_Enemy::MyState::MoveUp ||
                         enemy->MyStateVal == BabyRun_Enemy::MyState::Attack);
    });
}

// WaitingEnd alone does not count as finished, so a bite landing after the clock but before the
// win is decided still kills.
bool BabyRun_Controller::Finished() const {
    return MyStateVal == MyState::PlayerDead || MyStateVal == MyState::Lose ||
           MyStateVal == MyState::Stopped || CurrentResult() != LevelResult::Open;
}

void BabyRun_Controller::PlayDead(BabyRun_Enemy* biter) {
    if (Finished()) return;  // one fatal bite ends the run; a win already reported stands
    if (Player) Player->SetMyState(BabyRun_Player::MyState::Dead);
    // Sending every figure to Idle also calls off the other lunges. Their indices are not put back
    // here, which does not matter as no lunge starts after this state.
    for (const auto& enemy : Enemies)
        if (enemy) enemy->SetMyState(BabyRun_Enemy::MyState::Idle);
    MyStateVal = MyState::PlayerDead;
    counter = TimeDead;
    // Without a biter the run is lost all the same, but there is no mark and the camera keeps its
    // view.
    if (biter) {
        if (LossMark) LossMark->Follow(biter->transform(), {0, kLossMarkLift, 0});
        if (Camera) Camera->FocusOnCause(biter->transform());
    }
}

void BabyRun_Controller::ShowClock() {
    if (UI) UI->SetPlayTime(Milliseconds(TimePlay));
}

// ---- State dumps ---------------------------------------------------------------------------------------

void BabyRun_Controller::describeOwnState(engine::StateFields& out) const {
    out.set("TimePlay", TimePlay);
    out.set("curTimeAttack", curTimeAttack);
    out.set("ReadyLanes", static_cast<int>(indexAvaliable.size()));
    if (const BabyRun_Player* player = Player.get()) {
        out.set("PlayerState", BabyRun_Player::StateName(player->MyStateVal));
        out.set("CurLane", player->CurLane);
    }
    // One entry per slot in lane order, with "-" for an empty slot, so a position in the text is
    // the lane number.
    std::string lunging;
    for (const auto& enemy : Enemies)
        lunging += std::string(lunging.empty() ? "" : ",") +
                   (enemy ? BabyRun_Enemy::StateName(enemy->MyStateVal) : "-");
    out.set("Enemies", lunging);
}
