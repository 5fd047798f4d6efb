#pragma once
// AnimationSystem: runs every Animator and OneClipAnimation in the animation phase of the frame (after
// update, delayed calls and sequences; before late update), in the order they were created. Made on first
// use by the first Animator or OneClipAnimation; games never call it.
#include <cstddef>
#include <vector>

#include "platform/core/engine.h"

namespace engine {

class Animator;
class OneClipAnimation;

class AnimationSystem final : public System {
  public:
    // Before tweens (which run later in the same phase), so a tween can still move an animated object.
    static constexpr int kOrder = system_order::kAnimation;
    int order() const override { return kOrder; }
    void animate(float dt) override;

    void add(Animator& animator);
    void remove(Animator& animator);
    void add(OneClipAnimation& animation);
    void remove(OneClipAnimation& animation);
    size_t animatorCount() const;

  private:
    // Removed entries become null during a pass and are dropped after it.
    std::vector<Animator*> animators_;
    std::vector<OneClipAnimation*> animations_;
    bool hasGaps_ = false;
};

}  // namespace engine
