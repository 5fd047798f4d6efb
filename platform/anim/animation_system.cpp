/*
 * Steps the registered animators and then the one-clip animations once a frame, passing either the
 * given dt or the clock's unscaled time. The lists hold plain pointers and own nothing, so an
 * object has to take itself out before it dies. Removal only blanks the entry, which keeps indices
 * valid while a pass is running.
 */
#include "platform/anim/animation_system.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/anim/one_clip_animation.h"

namespace engine {

void AnimationSystem::animate(float dt) {
    const Clock& clock = Engine::current().clock();
    const float unscaled = static_cast<float>(clock.unscaledDeltaTime);
    // Entries made during the pass start next frame: only the ones present now are run.
    const size_t animatorCount = animators_.size();
    // Indices rather than iterators, because an entry added during evaluate may reallocate the
    // vector.
    for (size_t i = 0; i < animatorCount; ++i)
        if (Animator* a = animators_[i]) a->evaluate(a->unscaledTime ? unscaled : dt);
    const size_t animationCount = animations_.size();
    for (size_t i = 0; i < animationCount; ++i)
        if (OneClipAnimation* a = animations_[i]) a->advance(a->unscaledTime ? unscaled : dt);
    // Compacting waits until both loops are done; erasing earlier would shift entries and make a
    // loop skip one.
    if (hasGaps_) {
        std::erase(animators_, nullptr);
        std::erase(animations_, nullptr);
        hasGaps_ = false;
    }
}

void AnimationSystem::add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void AnimationSystem::remove(Animator& animator) {
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    *it = nullptr;
    hasGaps_ = true;
}

void AnimationSystem::add(OneClipAnimation& animation) {
    if (std::find(animations_.begin(), animations_.end(), &animation) == animations_.end())
        animations_.push_back(&animation);
}

void AnimationSystem::remove(OneClipAnimation& animation) {
    auto it = std::find(animations_.begin(), animations_.end(), &animation);
    if (it == animations_.end()) return;
    *it = nullptr;
    hasGaps_ = true;
}

// Blanked entries stay in the list until the next pass, so size() could count too many.
size_t AnimationSystem::animatorCount() const {
    return static_cast<size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](auto* a) { return a; }));
}

}  // namespace engine
