#pragma once
// What the steps every arcade level opens and ends with act on: the player figure, the lose effect, the
// camera rig and the views it travels between, and how long each step lasts.
#include "minigames/arcade/common/camera_rig.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace arcade {

struct LevelCast {
    engine::Animator* player = nullptr;               // the figure: its parent turns, its triggers play
    engine::GameObject* effectDead = nullptr;         // made active when the level is lost
    CameraRig* camera = nullptr;                      // moves the scene camera toward a view
    const engine::Transform* gamePlayView = nullptr;  // the camera's view while playing
    const engine::Transform* winView = nullptr;       // before the start and after a win
    const engine::Transform* loseView = nullptr;      // after a loss
    float stepSeconds = 1.0f;  // seconds of the camera step and of each result step (TimeMoveCamera)
};

// The cast of an arcade controller, from its fields AnimatorPlayer, EffectDead, Camera, DesGamePlayCamera,
// DesWinCamera, DesLoseCamera and TimeMoveCamera.
template <class Controller>
LevelCast CastOf(const Controller& game) {
    return {.player = game.AnimatorPlayer.get(),
            .effectDead = game.EffectDead.get(),
            .camera = game.Camera.get(),
            .gamePlayView = game.DesGamePlayCamera.get(),
            .winView = game.DesWinCamera.get(),
            .loseView = game.DesLoseCamera.get(),
            .stepSeconds = game.TimeMoveCamera};
}

}  // namespace arcade
