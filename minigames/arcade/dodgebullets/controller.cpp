/*
 * Runs a level from its setup to its result and drives the camera along with it. onCreate fixes
 * the play time and the map, StartGame begins the countdown, and onUpdate then runs the step of
 * the present state. counter and cacheCounter serve twice, for the countdown and then for the play
 * clock: one is the exact time left, the other the whole second used for the display. A result
 * takes two updates: play sets Win or Lose, and the next update carries it out once and goes to
 * Stopped.
 */
#include "minigames/arcade/dodgebullets/controller.h"

#include <algorithm>
#include <cmath>

#include "minigames/arcade/common/level_record.h"
#include "minigames/arcade/common/state_report.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/spline_component.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/render/camera.h"
#include "shell/sound/sound_manager.h"

engine::InstanceRef<Dodge_Bullets_Controller> Dodge_Bullets_Controller::MyInstance;

// ---- Creation ------------------------------------------------------------------------------------------

void Dodge_Bullets_Controller::onCreate() {
    GamePlayController::onCreate();
    MyInstance = this;
    // With BaseTime 20 and MaxTime 60, level 5 plays 20 + 2 * 5 = 30 seconds, and from level 20 on
    // the time stays at 60.
    level_ = arcade::ReadCurrentLevel("Dodge Bullets");
    // In double, so a damaged win count cannot overflow.
    TimePlay = static_cast<float>(std::min<double>(BaseTime + 2.0 * level_, MaxTime));
    if (UI) {
        UI->SetPlayTime(static_cast<int>(TimePlay));
        UI->SetCountdownTimeActive(false);
        // The hand already shows while the level waits: this game's menu entry shows no tap-to-play
        // caption, so without it nothing would tell a player to touch the screen.
        UI->SetInfinityActive(true);
        UI->SetVariableJoystickActive(false);
    }
    // The map must be chosen before the cannon controller's Init, which sets itself up for that
    // map.
    ChooseMap(level_);
    if (DodgeBulletsCannonController) DodgeBulletsCannonController->Init();
    AimCamera(PathPoint(0));
}

void Dodge_Bullets_Controller::ChooseMap(int level) {
    // With two entries in ListStartMaps, levels 0 and 1 use them and level 2 is the first to draw.
    // MaxMap 2 draws map 0 or 1; a MaxMap of 0 is raised to 1, so the range is not empty and gives
    // map 0.
    if (level < static_cast<int>(ListStartMaps.size()))
        CurMap = ListStartMaps[static_cast<size_t>(level)];
    else
        CurMap = engine::Random::range(0, std::max(1, MaxMap));
    if (TESTMAP >= 0) CurMap = TESTMAP;
}

// ---- The camera ------------------------------------------------------------------------------------------

engine::Vec3 Dodge_Bullets_Controller::PathPoint(float t) const {
    if (Spline) return Spline->worldPointAt(t);
    return Camera && Camera->Camera ? Camera->Camera->transform()->position() : engine::Vec3(0, 0, 0);
}

void Dodge_Bullets_Controller::AimCamera(engine::Vec3 position) {
    if (!Camera) return;
    // The view is worked out from where the camera is now, not from the position it heads for, so
    // it is aimed at the player on the way. Without a player, or with one at the camera's own
    // place, the last target rotation is kept.
    const engine::Vec3 from =
        Camera->Camera ? Camera->Camera->transform()->position() : Camera->transform()->position();
    engine::Quat rotation = Camera->QuaternionDes;
    if (Player) {
        const engine::Vec3 look = Player->transform()->position() - from;
        if (glm::dot(look, look) > 1e-8f) rotation = engine::lookRotation(glm::normalize(look));
    }
    Camera->SetCameraData(position, rotation);
}

// ---- The level, frame by frame -------------------------------------------------------------------------

void Dodge_Bullets_Controller::StartGame() {
    if (MyStateVal != MyState::Waiting) return;
    counter = TimeWaiting;
    cacheCounter = static_cast<int>(TimeWaiting);
    if (UI) {
        UI->SetCountdownTime(cacheCounter);
        UI->SetCountdownTimeActive(true);
        UI->SetInfinityActive(true);
        UI->SetPlayTime(static_cast<int>(TimePlay));
    }
    MyStateVal = MyState::Countdown;
}

void Dodge_Bullets_Controller::onUpdate() {
    switch (MyStateVal) {
        case MyState::Waiting:
            AimCamera(PathPoint(0));
            break;
        case MyState::Countdown:
            UpdateCountdown();
            break;
        case MyState::Playing:
            UpdatePlaying();
            break;
        case MyState::Win:
            SoundManager::PlaySFX(SFXID::Win1);
            MyStateVal = MyState::Stopped;
            WinGame();
            if (Player) Player->Win();
            break;
        case MyState::Lose:
            SoundManager::PlaySFX(SFXID::Lose1);
            MyStateVal = MyState::Stopped;
            LoseGame();
            break;
        case MyState::Stopped:
            FollowLossView();
            break;
    }
}

void Dodge_Bullets_Controller::UpdateCountdown() {
    counter -= engine::Time::deltaTime();
    // With TimeWaiting 3, 1.5 seconds left gives 2 * (1 - 0.5) = 1, the end of the path, and the
    // value runs on to 2 at zero. A TimeWaiting of 0 takes the end directly, which avoids dividing
    // by zero.
    const float approach = TimeWaiting > 0 ? 2 * (1 - counter / TimeWaiting) : 1.0f;
    AimCamera(PathPoint(approach));
    if (counter <= cacheCounter) {
        if (UI) UI->SetCountdownTime(cacheCounter);
        --cacheCounter;
        if (cacheCounter <= 0 && UI) {
            UI->SetCountdownTimeActive(false);
            UI->SetInfinityActive(false);
        }
    }
    if (counter <= 0) BeginPlaying();
}

void Dodge_Bullets_Controller::BeginPlaying() {
    if (DodgeBulletsCannonController) DodgeBulletsCannonController->PlayGame();
    for (const auto& enemy : Enemies)
        if (enemy) enemy->StartGame();
    if (Player) Player->StartGame();
    counter = TimePlay;
    cacheCounter = static_cast<int>(TimePlay);
    if (UI) UI->SetVariableJoystickActive(true);
    // The offset comes from where the camera really is at this moment, so following starts without
    // a jump. A camera at (0, 10, -8) and a player at (0, 0, 2) give (0, 10, -10).
    if (Camera && Camera->Camera && Player)
        relative = Camera->Camera->transform()->position() - Player->transform()->position();
    MyStateVal = MyState::Playing;
}

bool Dodge_Bullets_Controller::CheckWinLose() {
    // The loss is tested first: if the player and the last enemy fall in the same frame, the level
    // is lost.
    if (!Player || Player->IsDead) {
        MyStateVal = MyState::Lose;
        if (Player && LossView) LossView->Show(Player->HitPoint);
        FollowLossView();
        return true;
    }
    if (EnemiesLeft() == 0) {
        MyStateVal = MyState::Win;
        DecideWin();
        return true;
    }
    return false;
}

void Dodge_Bullets_Controller::UpdatePlaying() {
    // A false result also means that Player is set, which is why the lines below use it unchecked.
    if (CheckWinLose()) return;
    AimCamera(Player->transform()->position() + relative);
    if (UI) Player->SetData(UI->GetVariableJoystickVal());
    counter -= engine::Time::deltaTime();
    // The starting number is already on display, so this waits for the next one: from 30, the
    // display changes to 29 when 29 seconds are left.
    if (counter <= cacheCounter - 1) {
        --cacheCounter;
        if (UI) UI->SetPlayTime(cacheCounter);
    }
    if (counter <= 0) {
        MyStateVal = MyState::Win;  // surviving the whole clock wins
        DecideWin();
    }
}

void Dodge_Bullets_Controller::Revive() {
    GamePlayController::Revive();
    if (LossView) LossView->Hide();
    if (Player) Player->Revive();
    // counter, cacheCounter and relative are left alone, so the clock and the camera offset carry
    // on from the hit. Player->Revive must have cleared IsDead by now, or the next update would
    // lose again.
    MyStateVal = MyState::Playing;
}

void Dodge_Bullets_Controller::FollowLossView() {
    if (LossView && LossView->Showing() && Camera)
        Camera->SetCameraData(LossView->CameraPosition(relative), LossView->CameraRotation(relative));
}

// ---- Figures -------------------------------------------------------------------------------------------

std::vector<Dodge_Bullets_Character*> Dodge_Bullets_Controller::Figures() const {
    // Figures already out are listed too, as IsDead is not looked at here; TakeHit refuses them.
    // Empty references are left out, so callers get no null pointers.
    std::vector<Dodge_Bullets_Character*> figures;
    for (const auto& enemy : Enemies)
        if (enemy) figures.push_back(enemy.get());
    if (Player) figures.push_back(Player.get());
    return figures;
}

int Dodge_Bullets_Controller::EnemiesLeft() const {
    return static_cast<int>(std::count_if(Enemies.begin(), Enemies.end(),
                                          [](const auto& enemy) { return enemy && !enemy->IsDead; }));
}

// ---- State dumps ---------------------------------------------------------------------------------------

void Dodge_Bullets_Controller::describeOwnState(engine::StateFields& out) const {
    out.set("CurMap", CurMap);
    out.set("TimePlay", TimePlay);
    out.set("EnemiesLeft", EnemiesLeft());
    out.set("PlayerState", Player ? Dodge_Bullets_Character::StateName(Player->MyStateVal) : "");
    out.set("PlayerDead", Player && Player->IsDead);
    if (DodgeBulletsCannonController) {
        out.set("Cannons", DodgeBulletsCannonController->ActiveCannons());
        out.set("Balls", DodgeBulletsCannonController->ActiveBalls());
    }
}
