#pragma once
// The swipe hint: moves `Hand` along its local x by a curve of the time since the component was made.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/math/curve.h"

class Slider : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> Hand;  // the moved transform
    engine::AnimationCurve Curve;         // seconds to local x offset; its wrap modes decide any repeat
    float counter = 0;                    // seconds accumulated while active; never reset

    // After all per-frame updates.
    void onLateUpdate() override;
};
