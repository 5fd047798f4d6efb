/*
 * Each enabling starts a new wait, and the animator is checked for only once the wait ends.
 */
#include "minigames/floortopic/animation_delay.h"

#include "platform/anim/animator.h"

namespace Game1 {

void AnimationDelay::onEnable() {
    startSequence(PlayAfterDelay());
}

engine::Sequence AnimationDelay::PlayAfterDelay() {
    co_await engine::WaitSeconds(StartDelay);
    if (Animator) Animator->play(AnimationClipKey);
}

}  // namespace Game1
