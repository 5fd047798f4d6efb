#pragma once
// The timing of a bite, as a behaviour on the bite state of a figure's animation state machine:
//
//   entered   the biting figure is found in the parents of the animated object; the float "SpeedAttack"
//             (the state's speed multiplier) is set to length x AttackNormalize / the figure's bite
//             seconds, so the landing point comes that many seconds after the start
//   each frame, until the bite has landed: the figure's marker follows the progress (normalised time /
//             AttackNormalize, clamped to [0, 1]); at AttackNormalize the bite lands
//   left      "SpeedAttack" back to 1
//
// A figure that still wants to bite when the state's clip has played out (its prey stepped in just as the
// last bite landed) starts the state again, so it bites again instead of standing frozen at the clip's end.
// Each game says who bites and what its landing does.
#include "platform/anim/state_behaviour.h"

namespace arcade {

class BiteTiming : public engine::StateBehaviour {
  public:
    explicit BiteTiming(float attackNormalize) : AttackNormalize(attackNormalize) {}

    float AttackNormalize = 0.5f;  // normalised time of the state at which the bite lands
    bool called = false;           // the bite of this pass has landed

    void onStateEnter(engine::Animator& animator, const engine::StateInfo& state) override;
    void onStateUpdate(engine::Animator& animator, const engine::StateInfo& state) override;
    void onStateExit(engine::Animator& animator, const engine::StateInfo& state) override;

  protected:
    // Finds the biting figure above the animated object; false when there is none.
    virtual bool FindBiter(engine::Animator& animator) = 0;
    // Seconds from the start of the bite to its landing (the figure's TimeAttack).
    virtual float BiteSeconds() const = 0;
    // The bite's progress, 0 .. 1, for the figure's marker.
    virtual void FollowBite(float progress) = 0;
    // The bite lands.
    virtual void LandBite() = 0;
    // After the clip has played out: true to bite again.
    virtual bool WantsAnotherBite(const engine::Animator& /*animator*/) const { return false; }

  private:
    bool hasBiter_ = false;
};

}  // namespace arcade
