#pragma once
// Match Two's camera rig: the arcade rig, smoothing the camera toward the gameplay, win or lose view.
#include "minigames/arcade/common/camera_rig.h"

class MatchTwo_Camera final : public arcade::CameraRig {};
