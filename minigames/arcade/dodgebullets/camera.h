#pragma once
// Dodge Bullets' camera rig: the arcade rig, given its destination as a position and a rotation (the
// controller looks from the rig toward the player). `Target` is what the rig looks at when the scene is laid
// out; the game itself does not read it.
#include "minigames/arcade/common/camera_rig.h"
#include "platform/core/object.h"

namespace engine {
class Transform;
}

class Dodge_Bullets_Camera final : public arcade::CameraRig {
  public:
    engine::Ref<engine::Transform> Target;

    // Heads for `positionDes` turned to `quaternionDes`.
    void SetCameraData(engine::Vec3 positionDes, engine::Quat quaternionDes) {
        SetDestination(positionDes, quaternionDes);
    }
};
