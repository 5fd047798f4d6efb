#pragma once
// The opening step of an arcade level, shared by every controller whose MyState names it MoveCamera:
//
//   StartGame    the camera heads for the gameplay view, the step's time starts           → MoveCamera
//   MoveCamera   the figure turns from the audience to the game; when the time is up the game's own
//                first state follows (the controller decides which)
//
// It acts on the controller's own fields: MyStateVal and counter (arcade::Controller), Camera (a
// CameraRig), DesGamePlayCamera, AnimatorPlayer and TimeMoveCamera (the step's seconds).
#include "minigames/arcade/common/camera_rig.h"
#include "minigames/arcade/common/figure_turn.h"

namespace arcade {

template <class Game>
void BeginMoveCamera(Game& game) {
    game.counter = game.TimeMoveCamera;
    if (CameraRig* camera = game.Camera.get()) camera->PointAt(game.DesGamePlayCamera.get());
    game.MyStateVal = Game::MyState::MoveCamera;
}

// One frame of MoveCamera, after the frame time came off `counter`; true once the step's time is up.
template <class Game>
bool UpdateMoveCamera(const Game& game) {
    TurnFigure(game.AnimatorPlayer.get(), kFigureFacingAudience, kFigureFacingGame,
               game.TimeMoveCamera - game.counter);
    return game.counter <= 0;
}

}  // namespace arcade
