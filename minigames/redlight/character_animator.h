#pragma once
// The animation switch shared by every runner, the player included: one int parameter names the animation,
// a trigger changes to it, and a float picks one of three variants.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace engine {
class Animator;
}

namespace Game2 {

class CharacterAnimatorController : public engine::Behaviour {
  public:
    enum class ANIM_PARAM : int { IDLE = 0, RUN = 1, STOP = 2, SCROLL_DANCE = 3, DEAD = 4, Total = 5 };

    engine::Ref<engine::Animator> anim;  // looked up on the same object (or below) at creation

    // "Param_Anim" = type, the trigger "ChangeAnim", and with `blend` "Blend" = a random int in [0, 3).
    void PlayAnimByParam(ANIM_PARAM type, bool blend);
    // The animation last asked for.
    ANIM_PARAM Current() const { return current_; }

    void onCreate() override;

  private:
    ANIM_PARAM current_ = ANIM_PARAM::IDLE;
};

const char* AnimParamName(CharacterAnimatorController::ANIM_PARAM type);

}  // namespace Game2
