#pragma once
// Imposter's bite area, in front of every figure: its marker, a flat patch on the ground, grows in both of
// its directions as the bite comes, (x, x, 1).
#include "minigames/arcade/common/bite_area.h"

class Imposter_AttackArea : public arcade::BiteArea {
  public:
    // The marker at `normalizedTime` of the bite's way to its landing (0 .. 1).
    void UpdateAttack(float normalizedTime);
};
