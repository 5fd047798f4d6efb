#pragma once
// Baby Run's bite area, in front of every lunging figure: its marker, a band along the lane, grows along
// the lane as the bite comes, (1, x, 1).
#include "minigames/arcade/common/bite_area.h"

class BabyRun_AttackArea : public arcade::BiteArea {
  public:
    // The marker at `normalizedTime` of the bite's way to its landing (0 .. 1).
    void UpdateAttack(float normalizedTime);
};
