#pragma once
// Starts a figure's animation state a moment after the component becomes enabled, so figures made at the
// same time do not move in step.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace engine {
class Animator;
}

namespace Game1 {

class AnimationDelay : public engine::Behaviour {
  public:
    std::string AnimationClipKey;  // the animation state to play
    float StartDelay = 0;          // seconds of game time
    engine::Ref<engine::Animator> Animator;

    void onEnable() override;

  private:
    engine::Sequence PlayAfterDelay();
};

}  // namespace Game1
