#pragma once
// The end of an arcade level, in two timed steps each way:
//
//   won          BeginWaitingWin: the camera heads for the win view                       → WaitingWin
//   WaitingWin   the figure turns back to the audience; when the step's time is up: sound Win1, trigger
//                "Win"                                                                    → Win
//   Win          the figure celebrates; when the time is up: the inherited WinGame()      → Stopped
//   lost         BeginWaitingLose: the camera heads for the lose view                     → WaitingLose
//   WaitingLose  when the time is up: the lose effect, sounds Shoot then Die3, trigger "Lose" → Lose
//   Lose         the figure falls; when the time is up: the inherited LoseGame()          → Stopped
//
// They serve any controller whose nested MyState names WaitingWin, Win, WaitingLose, Lose and Stopped; the
// controller subtracts the frame time from its counter before UpdateEnding, as in every state that uses it.
#include "minigames/arcade/common/camera_rig.h"
#include "minigames/arcade/common/figure_turn.h"
#include "minigames/arcade/common/level_cast.h"
#include "shell/flow/game_play_controller.h"

namespace arcade {

// The level is won: the camera heads for the win view, the first result step starts. The win is decided
// now, so leaving during the celebration still records it.
template <class MyState>
void BeginWaitingWin(MyState& state, float& counter, const LevelCast& cast, GamePlayController& controller) {
    controller.DecideWin();
    if (cast.camera) cast.camera->PointAt(cast.winView);
    counter = cast.stepSeconds;
    state = MyState::WaitingWin;
}

// The level is lost: the camera heads for the lose view, the first result step starts.
template <class MyState>
void BeginWaitingLose(MyState& state, float& counter, const LevelCast& cast) {
    if (cast.camera) cast.camera->PointAt(cast.loseView);
    counter = cast.stepSeconds;
    state = MyState::WaitingLose;
}

// Start of the Win state: sound Win1 and the figure's "Win" trigger.
void PlayWinStep(engine::Animator* player);
// Start of the Lose state: the lose effect shown, sounds Shoot then Die3, the figure's "Lose" trigger.
void PlayLoseStep(engine::Animator* player, engine::GameObject* effectDead);

// One frame of the result states; false (nothing done) when `state` is not one of them.
template <class MyState>
bool UpdateEnding(MyState& state, float& counter, const LevelCast& cast, GamePlayController& controller) {
    switch (state) {
        case MyState::WaitingWin:
            TurnFigure(cast.player, kFigureFacingGame, kFigureFacingAudience, cast.stepSeconds - counter);
            if (counter <= 0) {
                counter = cast.stepSeconds;
                PlayWinStep(cast.player);
                state = MyState::Win;
            }
            return true;
        case MyState::Win:
            if (counter <= 0) {
                state = MyState::Stopped;
                controller.WinGame();
            }
            return true;
        case MyState::WaitingLose:
            if (counter <= 0) {
                counter = cast.stepSeconds;
                PlayLoseStep(cast.player, cast.effectDead);
                state = MyState::Lose;
            }
            return true;
        case MyState::Lose:
            if (counter <= 0) {
                state = MyState::Stopped;
                controller.LoseGame();
            }
            return true;
        case MyState::Stopped:
            return true;
        default:
            return false;
    }
}

}  // namespace arcade
