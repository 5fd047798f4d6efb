#pragma once
// The bite of a lunging Baby Run figure: the behaviour on the bite state of its animation (see
// minigames/arcade/common/bite_timing.h), landing through the figure's AttackDone().
#include "minigames/arcade/common/bite_timing.h"
#include "platform/core/object.h"

class BabyRun_Enemy;

class BabyRun_Attack : public arcade::BiteTiming {
  public:
    using BiteTiming::BiteTiming;

    engine::Ref<BabyRun_Enemy> enemy;  // found in the parents of the animated object on entry

  protected:
    bool FindBiter(engine::Animator& animator) override;
    float BiteSeconds() const override;
    void FollowBite(float progress) override;
    void LandBite() override;
};
