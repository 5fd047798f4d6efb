#pragma once
// What ended a Dodge Bullets loss: the ball that struck the player, held where it struck inside a ring of
// danger, and the camera easing closer so that the hit stands in the band of the screen above the failure
// panel's card. The result still follows in the frame after the hit: this shows from the hit on, behind
// the panel, until a revive takes play up again. Only a look: nothing of the game reads it.
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace arcade {
class LossCauseMark;
}
namespace engine {
class Material;
class Scene;
}  // namespace engine

class Dodge_Bullets_LossView : public engine::Behaviour {
  public:
    engine::Ref<arcade::LossCauseMark> Mark;  // the ring and pointer, with the held ball inside
    float Distance = 14.0f;  // from the hit to the camera, along the direction the camera follows from
    float Lift = 22.0f;      // degrees the view looks below the hit, so that the hit shows high on screen

    // The ball struck at `hitPoint` (world): the mark lands there.
    void Show(engine::Vec3 hitPoint);
    void Hide();
    bool Showing() const;
    // The camera's view of the hit, coming from `followOffset` (camera minus player in play).
    engine::Vec3 CameraPosition(engine::Vec3 followOffset) const;
    engine::Quat CameraRotation(engine::Vec3 followOffset) const;

  private:
    engine::Vec3 hit_{0, 0, 0};
};

// "Dodge_Bullets_LossView" with its mark (hidden): the ring and pointer round a ball of `ballSize` in the
// balls' own `ballMaterial`.
Dodge_Bullets_LossView* BuildDodgeBulletsLossView(engine::Scene& scene,
                                                  std::shared_ptr<engine::Material> ballMaterial,
                                                  float ballSize);
