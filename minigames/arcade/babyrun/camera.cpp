/*
 * Moves the camera in late update from one of two sources: a biter, once one is set, or else the
 * current state. The opening move blends from the pose cached by Init, so Init must run first;
 * Focus and the biter view share one smoothing velocity, so speed carries over between them.
 */
#include "minigames/arcade/babyrun/camera.h"

#include "minigames/arcade/babyrun/controller.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"

void BabyRun_Camera::Init() {
    MyStateVal = MyState::Waiting;
    cachePos = transform()->localPosition();
    cacheQua = transform()->localRotation();
}

void BabyRun_Camera::SetMyState(MyState state) {
    if (state == MyState::FirstMove) counter = 0;
    MyStateVal = state;
}

void BabyRun_Camera::FocusOnCause(engine::Transform* cause) {
    cause_ = cause;
}

void BabyRun_Camera::EaseToCause(float dt) {
    // Local positions are used as they stand, so the biter must share the camera's parent.
    const engine::Vec3 feet = cause_->localPosition();
    const engine::Vec3 at = engine::smoothDamp(transform()->localPosition(), feet + CauseRelative,
                                               curVelocityPos, CauseSmoothTime, dt);
    transform()->setLocalPosition(at);
    const engine::Vec3 look = feet + engine::Vec3(0, CauseLookHeight, 0) - at;
    // Normalizing a zero vector would give NaN; the position is already set and the old rotation
    // stays.
    if (glm::dot(look, look) < 1e-8f) return;
    // Turning as it moves: the share of the way a smoothing time covers in this frame.
    const float share = CauseSmoothTime > 0 ? engine::clamp01(dt / CauseSmoothTime) : 1.0f;
    // With 0.02 s frames and 0.4 s of smoothing, each frame covers 0.05 of the angle still left.
    transform()->setLocalRotation(
        engine::slerp(transform()->localRotation(), engine::lookRotation(glm::normalize(look)), share));
}

void BabyRun_Camera::onLateUpdate() {
    const float dt = engine::Time::deltaTime();
    if (cause_) {
        EaseToCause(dt);
        return;
    }
    switch (MyStateVal) {
        case MyState::FirstMove: {
            const BabyRun_Controller* game = BabyRun_Controller::MyInstance.get();
            const float seconds = game ? game->TimeWaiting : 1.0f;
            counter += dt;
            // The state changes first, but this frame still blends with t = 1, so Focus starts
            // exactly at its offset and final rotation.
            if (counter >= seconds) MyStateVal = MyState::Focus;
            const float t = seconds > 0 ? engine::clamp01(counter / seconds) : 1.0f;
            const engine::Vec3 focus = (Target ? Target->localPosition() : engine::Vec3(0)) + Relative;
            transform()->setLocalPosition(engine::lerp(cachePos, focus, t));
            transform()->setLocalRotation(engine::slerp(cacheQua, FocusQuaternion, t));
            break;
        }
        case MyState::Focus:
            if (Target)
                transform()->setLocalPosition(engine::smoothDamp(transform()->localPosition(),
                                                                 Target->localPosition() + Relative,
                                                                 curVelocityPos, SmoothTimePos, dt));
            break;
        case MyState::Waiting:
        case MyState::Win:
            break;
    }
}
