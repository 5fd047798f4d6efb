#pragma once
// The area in front of a figure that its bite reaches: four corner markers placed around it on the ground
// (in order), and a visible marker that grows while the bite comes and vanishes when it lands. The corners
// are read in world space, so the area turns, moves and grows with the figure that carries it.
//
// Each game shows the coming bite in its own way (BiteArea::UpdateAttack of the game's own area).
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/math/types.h"

namespace arcade {

class BiteArea : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> Detect0, Detect1, Detect2, Detect3;  // the corners, in order around it
    engine::Ref<engine::Transform> AttackDetect;                        // the visible bite marker

    // True when `target` stands inside the area or on its edge (heights ignored). False for a missing
    // target, or while a corner is missing (logged once).
    bool CheckInside(const engine::Transform* target) const;
    // The bite landed: the marker shrinks to nothing.
    void AttackDone();
    // Places the four corners under the area: a rectangle `width` across, from `nearZ` to `farZ` along its
    // forward axis, in order around it.
    void PlaceCorners(float width, float nearZ, float farZ);

  protected:
    void SetMarkerScale(engine::Vec3 scale);

  private:
    mutable bool warnedCorners_ = false;
};

}  // namespace arcade
