#pragma once
// The end of an arcade level, in two timed steps each way:
//
//   WaitingWin   the camera travels to the win view (set by whoever decided the win) and the figure turns
//                back to the audience; when the step's time is up: sound Win1, trigger "Win"      → Win
//   Win          the figure celebrates; when the time is up: the inherited WinGame()              → Stopped
//   WaitingLose  the camera travels to the lose view; when the time is up: the lose effect, sounds
//                Shoot then Die3, trigger "Lose"                                                  → Lose
//   Lose         the figure falls; when the time is up: the inherited LoseGame()                  → Stopped
//
// UpdateEnding runs those states for any controller whose nested MyState names them WaitingWin, Win,
// WaitingLose, Lose and Stopped; the controller subtracts the frame time from its counter first, as in
// every state that uses it.
#include "minigames/arcade/common/figure_turn.h"
#include "shell/flow/game_play_controller.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace arcade {

// What the result steps show, and how long each lasts.
struct EndingCast {
    engine::Animator* player = nullptr;        // the figure: its parent turns, its triggers play
    engine::GameObject* effectDead = nullptr;  // made active when the level is lost
    float stepSeconds = 1.0f;                  // seconds of each step (the controller's TimeMoveCamera)
};

// Start of the Win state: sound Win1 and the figure's "Win" trigger.
void PlayWinStep(engine::Animator* player);
// Start of the Lose state: the lose effect shown, sounds Shoot then Die3, the figure's "Lose" trigger.
void PlayLoseStep(engine::Animator* player, engine::GameObject* effectDead);

// One frame of the result states; false (nothing done) when `state` is not one of them.
template <class MyState>
bool UpdateEnding(MyState& state, float& counter, const EndingCast& cast, GamePlayController& controller) {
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
