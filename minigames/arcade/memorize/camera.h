#pragma once
// Memorize's camera rig: the arcade rig, smoothing the camera toward the gameplay, win or lose view.
#include "minigames/arcade/common/camera_rig.h"

class Memorize_Camera final : public arcade::CameraRig {};
