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
// They serve any controller whose MyState names WaitingWin, Win, WaitingLose, Lose and Stopped, and act on
// its fields as the opening does (level_opening.h), with DesWinCamera, DesLoseCamera and EffectDead; the
// controller subtracts the frame time from its counter before UpdateEnding, as in every state that uses it.
// Match Two and Memorize end this way; Dodge Bullets, Imposter and Baby Run have no camera legs (their
// result follows play in one step of their own), so they keep their own endings.
#include "minigames/arcade/common/camera_rig.h"
#include "minigames/arcade/common/figure_turn.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace arcade {

// The level is won: the camera heads for the win view, the first result step starts. The win is decided
// now, so leaving during the celebration still records it.
template <class Game>
void BeginWaitingWin(Game& game) {
    game.DecideWin();
    if (CameraRig* camera = game.Camera.get()) camera->PointAt(game.DesWinCamera.get());
    game.counter = game.TimeMoveCamera;
    game.MyStateVal = Game::MyState::WaitingWin;
}

// The level is lost: the camera heads for the lose view, the first result step starts.
template <class Game>
void BeginWaitingLose(Game& game) {
    if (CameraRig* camera = game.Camera.get()) camera->PointAt(game.DesLoseCamera.get());
    game.counter = game.TimeMoveCamera;
    game.MyStateVal = Game::MyState::WaitingLose;
}

// Start of the Win state: sound Win1 and the figure's "Win" trigger.
void PlayWinStep(engine::Animator* player);
// Start of the Lose state: the lose effect shown, sounds Shoot then Die3, the figure's "Lose" trigger.
void PlayLoseStep(engine::Animator* player, engine::GameObject* effectDead);

// One frame of the result states; false (nothing done) when the state is not one of them.
template <class Game>
bool UpdateEnding(Game& game) {
    using MyState = typename Game::MyState;
    switch (game.MyStateVal) {
        case MyState::WaitingWin:
            TurnFigure(game.AnimatorPlayer.get(), kFigureFacingGame, kFigureFacingAudience,
                       game.TimeMoveCamera - game.counter);
            if (game.counter <= 0) {
                game.counter = game.TimeMoveCamera;
                PlayWinStep(game.AnimatorPlayer.get());
                game.MyStateVal = MyState::Win;
            }
            return true;
        case MyState::Win:
            if (game.counter <= 0) {
                game.MyStateVal = MyState::Stopped;
                game.WinGame();
            }
            return true;
        case MyState::WaitingLose:
            if (game.counter <= 0) {
                game.counter = game.TimeMoveCamera;
                PlayLoseStep(game.AnimatorPlayer.get(), game.EffectDead.get());
                game.MyStateVal = MyState::Lose;
            }
            return true;
        case MyState::Lose:
            if (game.counter <= 0) {
                game.MyStateVal = MyState::Stopped;
                game.LoseGame();
            }
            return true;
        case MyState::Stopped:
            return true;
        default:
            return false;
    }
}

}  // namespace arcade
