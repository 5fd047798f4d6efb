#pragma once
// The camera rig of the arcade mini-games: each frame, after all per-frame updates, it eases the scene camera
// toward a destination pose (position by a critically damped smooth-damp, rotation by an interpolation whose
// factor is the frame time times a rate). The destination is usually one of the views placed in the scene
// (gameplay, win, lose), taken with PointAt().
//
// Until a destination is set the rig leaves the camera where the scene put it.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace arcade {

class CameraRig : public engine::Behaviour {
  public:
    engine::Ref<engine::Camera> Camera;      // the scene camera it moves
    engine::Vec3 PositionDes{0, 0, 0};       // destination position (world)
    engine::Quat QuaternionDes{1, 0, 0, 0};  // destination rotation (world)
    float SmoothTimePos = 0.35f;             // smoothing time of the position, seconds
    float SmoothTimeQua = 4.0f;              // rotation rate: the share of the way covered per second
    engine::Vec3 curVelocityPos{0, 0, 0};    // carried from frame to frame by the position smoothing

    // Heads for `positionDes`, looking along `forward` with world up.
    void SetCameraData(engine::Vec3 positionDes, engine::Vec3 forward);
    // Heads for `positionDes` with the rotation `quaternionDes`.
    void SetDestination(engine::Vec3 positionDes, engine::Quat quaternionDes);
    // Heads for a view placed in the scene: its world position and forward. A missing view is logged and
    // leaves the destination as it was.
    void PointAt(const engine::Transform* destination);
    // True once a destination has been set.
    bool HasDestination() const { return hasDestination_; }

    // Moves the camera one step toward the destination.
    void onLateUpdate() override;

  private:
    bool hasDestination_ = false;
};

}  // namespace arcade
