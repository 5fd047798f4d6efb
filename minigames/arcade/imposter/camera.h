#pragma once
// Imposter's camera: it follows the player from above and behind at a fixed offset, smoothly; it never
// turns.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class Imposter_Camera : public engine::Behaviour {
  public:
    engine::Ref<engine::Camera> Camera;     // the scene camera that is moved
    float SmoothTimePos = 0.25f;            // smoothing time of the follow, seconds
    engine::Ref<engine::Transform> Target;  // followed: the player
    bool SetCamera = false;                 // set: the current camera-to-target offset becomes Relative
    engine::Vec3 Relative{0, 12, -8};       // offset from the target
    engine::Vec3 curVelocityPos{0, 0, 0};

    void onLateUpdate() override;
};
