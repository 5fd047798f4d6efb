#pragma once
// "This is what got you": when a level is lost, a ring lands round what ended it (the ball, the biter) and
// pulses there, with a pointer bobbing above it, in a colour of danger the scenes keep for it alone. It is
// drawn unlit, so it reads in any light and still through a result panel's shade, and it carries its shape
// as well as its colour. Only a look: nothing of the game reads it, and it draws on its own clock.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace arcade {

struct LossCauseLook {
    float ringRadius = 0.7f;
    float pointerHeight = 1.2f;  // the pointer's tip stands this far above the marked point
    bool pointer = true;         // off for a camera that looks straight down on the cause
    engine::Color colour{1.0f, 0.16f, 0.30f, 1};
};

class LossCauseMark : public engine::Behaviour {
  public:
    static constexpr float kLandSeconds = 0.3f;  // the ring shrinks onto the cause in this time
    static constexpr float kLandScale = 2.5f;    // from this many times its size

    engine::Ref<engine::Transform> Ring;
    engine::Ref<engine::Transform> Pointer;
    float PointerHeight = 1.2f;

    // Shows the mark standing at `point` (world).
    void ShowAt(engine::Vec3 point);
    // Shows the mark on `cause`, `offset` above its origin, following it as it moves.
    void Follow(engine::Transform* cause, engine::Vec3 offset);
    void Hide();
    bool Showing() const;
    // Where the mark stands now (world).
    engine::Vec3 Point() const;

    void onUpdate() override;

  private:
    void Begin();

    engine::Ref<engine::Transform> cause_;
    engine::Vec3 offset_{0, 0, 0};
    float time_ = 0;
};

// An inactive mark "<name>" at the root of `scene`: the ring (segments round a circle, flat on the ground
// plane) and, unless the look leaves it out, the pointer (a stepped cone, tip down).
LossCauseMark* AddLossCauseMark(engine::Scene& scene, const std::string& name,
                                const LossCauseLook& look = {});

}  // namespace arcade
