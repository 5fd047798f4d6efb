/*
 * Adds each frame's scaled time to the counter and puts Hand at the curve's value there, with
 * local y and z held at 0.
 */
#include "shell/utility/slider.h"

#include "platform/core/time.h"

void Slider::onLateUpdate() {
    counter += engine::Time::deltaTime();
    if (Hand) Hand->setLocalPosition({Curve.evaluate(counter), 0, 0});
}
