/*
 * Each update turns the object by rot times the frame's seconds, so the speed does not depend on
 * the frame rate: 90 degrees per second over 0.02 s is 1.8 degrees.
 */
#include "shell/utility/auto_rotate.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

void AutoRotate::onUpdate() {
    const float t = isUnScaleTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    transform()->rotate(rot * t, engine::Space::Self);
}
