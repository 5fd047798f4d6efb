#pragma once
// The start hint of drag-started mini-games: a hand that moves along a looping path.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/spline.h"

namespace engine {
class RectTransform;
}

class InfinityUI : public engine::Behaviour {
  public:
    engine::Ref<engine::RectTransform> Hand;  // moved along the path (its anchored position)
    engine::SplinePath Path;                  // canvas units, x and y used
    float Speed = 0.5f;                       // path lengths per second
    float counter = 0;                        // position on the path, 0 .. 1

    void onUpdate() override;
};
