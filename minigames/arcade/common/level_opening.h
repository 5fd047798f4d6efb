#pragma once
// The opening step of an arcade level, shared by every controller whose nested MyState names it MoveCamera:
//
//   StartGame    the camera heads for the gameplay view, the step's time starts           → MoveCamera
//   MoveCamera   the figure turns from the audience to the game; when the time is up the game's own
//                first state follows (the controller decides which)
#include "minigames/arcade/common/camera_rig.h"
#include "minigames/arcade/common/level_cast.h"

namespace arcade {

template <class MyState>
void BeginMoveCamera(MyState& state, float& counter, const LevelCast& cast) {
    counter = cast.stepSeconds;
    if (cast.camera) cast.camera->PointAt(cast.gamePlayView);
    state = MyState::MoveCamera;
}

// One frame of MoveCamera, after the frame time came off `counter`; true once the step's time is up.
bool UpdateMoveCamera(float counter, const LevelCast& cast);

}  // namespace arcade
