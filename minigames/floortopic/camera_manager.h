#pragma once
// The camera's shake while the floor shakes. It sits between the camera container (which follows the player)
// and the camera, so its rest pose is a place relative to the container: while shaking it jumps to the other
// side along its up axis each frame, at most ShakeSpeed units per second; otherwise it rests there.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace Game1 {

class CameraManager : public engine::Behaviour {
  public:
    static engine::InstanceRef<CameraManager> Instance;

    engine::Ref<engine::GameObject> GOMainCameraContainer;  // follows the player (the flow moves it)
    float ShakeSpeed = 6.0f;
    float ShakeBoundary = 0.15f;
    bool IsShaking = false;

    // Back to the rest place.
    void ResetPosition();

    void onCreate() override;
    void onUpdate() override;

  private:
    void ShakeCamera(bool isShaking);

    engine::Vec3 defaultPos{0, 0, 0};  // local to the container
    bool hasShakenLastFrame = false;
    engine::Vec3 shakeDirection{0, 0, 0};
};

}  // namespace Game1
