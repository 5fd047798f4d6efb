/*
 * Moves the camera's own local position once per update while IsShaking is set, and otherwise puts
 * it back to the pose read in onCreate. The camera must therefore already stand in its rest place
 * when it is created. The earthquake state sets and clears the flag.
 */
#include "minigames/floortopic/camera_manager.h"

#include <cmath>

#include "minigames/floortopic/utils.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "shell/flow/singleton.h"

namespace Game1 {

engine::InstanceRef<CameraManager> CameraManager::Instance;

void CameraManager::onCreate() {
    if (Instance && Instance.get() != this) return shell::RetireDuplicate(*this, "Game1::CameraManager");
    Instance = this;
    defaultPos = transform()->localPosition();
}

void CameraManager::ResetPosition() {
    transform()->setLocalPosition(defaultPos);
}

void CameraManager::onUpdate() {
    ShakeCamera(IsShaking);
}

void CameraManager::ShakeCamera(bool isShaking) {
    if (!isShaking) {
        ResetPosition();
        return;
    }
    const float r = std::fabs(Utils::FindRandomByBoundary(ShakeBoundary));
    const float offset = hasShakenLastFrame ? -r : r;
    hasShakenLastFrame = !hasShakenLastFrame;
    shakeDirection = engine::rotate(transform()->localRotation(), {0, 1, 0});
    const engine::Vec3 current = transform()->localPosition();
    // The step starts from the current position, not from defaultPos; at ShakeSpeed 6 and a 1/60 s
    // frame it covers at most 0.1.
    const engine::Vec3 target = current + offset * shakeDirection;
    transform()->setLocalPosition(
        engine::moveTowards(current, target, ShakeSpeed * engine::Time::deltaTime()));
}

}  // namespace Game1
