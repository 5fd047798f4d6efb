#pragma once
// The bite of an Imposter figure: the behaviour on the bite state of its animation (see
// minigames/arcade/common/bite_timing.h), landing through the figure's AttackDone().
#include "minigames/arcade/common/bite_timing.h"
#include "platform/core/object.h"

class Imposter_Character;

class Imposter_Attack : public arcade::BiteTiming {
  public:
    using BiteTiming::BiteTiming;

    engine::Ref<Imposter_Character> character;  // found in the parents of the animated object on entry

  protected:
    bool FindBiter(engine::Animator& animator) override;
    float BiteSeconds() const override;
    void FollowBite(float progress) override;
    void LandBite() override;
    // The bool "Attack" still set: prey is still in front.
    bool WantsAnotherBite(const engine::Animator& animator) const override;
};
