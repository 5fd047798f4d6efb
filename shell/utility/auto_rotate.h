#pragma once
// Spins its object about its own axes at `rot` degrees per second.
#include "platform/core/behaviour.h"
#include "platform/math/types.h"

class AutoRotate : public engine::Behaviour {
  public:
    engine::Vec3 rot{0, 0, 0};   // degrees per second about the object's own x, y and z axes
    bool isUnScaleTime = false;  // turn on unscaled time (also while the game is paused)

    void onUpdate() override;
};
