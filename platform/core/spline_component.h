#pragma once
// A spline path placed in the scene: the path's points are local to its object, so the path moves, turns
// and scales with it. Positions are arc-length parameterised: equal steps of t are equal distances along the
// path; t outside 0..1 holds the start or the end.
#include "platform/core/component.h"
#include "platform/math/spline.h"
#include "platform/math/types.h"

namespace engine {

class SplineComponent : public Component {
  public:
    SplinePath path;  // local points

    // The world position at parameter t (clamped to 0..1).
    Vec3 worldPointAt(float t) const;
    // The world direction of travel at t (unit length; zero for a path without length).
    Vec3 worldTangentAt(float t) const;
    // The path's length in world units (its object's scale applied).
    float worldLength() const;
};

}  // namespace engine
