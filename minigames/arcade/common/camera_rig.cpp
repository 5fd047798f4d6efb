/*
 * Stores a destination pose and moves the camera part of the way there in each late update. The
 * setters only change the target, so a new view can be chosen mid-move and the camera carries on
 * from where it is.
 */
#include "minigames/arcade/common/camera_rig.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/render/camera.h"

namespace arcade {

void CameraRig::SetCameraData(engine::Vec3 positionDes, engine::Vec3 forward) {
    SetDestination(positionDes, engine::lookRotation(forward, {0, 1, 0}));
}

void CameraRig::SetDestination(engine::Vec3 positionDes, engine::Quat quaternionDes) {
    PositionDes = positionDes;
    QuaternionDes = quaternionDes;
    hasDestination_ = true;
}

void CameraRig::PointAt(const engine::Transform* destination) {
    if (!destination) {
        engine::log::warn("CameraRig on '" + name() + "': no view to head for; the camera stays on its way");
        return;
    }
    // Only the view's forward is taken, so any roll it has is dropped.
    SetCameraData(destination->position(), destination->forward());
}

void CameraRig::onLateUpdate() {
    if (!hasDestination_ || !Camera) return;
    engine::Transform* moved = Camera->transform();
    const float dt = engine::Time::deltaTime();
    // The velocity must persist between frames; clearing it would make the motion restart from
    // rest.
    const engine::Vec3 position =
        engine::smoothDamp(moved->position(), PositionDes, curVelocityPos, SmoothTimePos, dt);
    // At 0.05 seconds a frame and rate 4, a fifth of the remaining turn is covered; the clamp
    // stops long frames overshooting.
    const engine::Quat rotation =
        engine::slerp(moved->rotation(), QuaternionDes, std::clamp(dt * SmoothTimeQua, 0.0f, 1.0f));
    moved->setPositionAndRotation(position, rotation);
}

}  // namespace arcade
