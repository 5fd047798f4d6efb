/*
 * Fits an attack animation to the figure's own bite time by changing its playback speed, then
 * reports progress and lands the bite once per pass. Entering the state sets up the biter and the
 * speed that the updates rely on; without a biter they do nothing.
 */
#include "minigames/arcade/common/bite_timing.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/core/log.h"

namespace arcade {

namespace {
constexpr const char* kSpeedAttack = "SpeedAttack";
}

void BiteTiming::onStateEnter(engine::Animator& animator, const engine::StateInfo& state) {
    called = false;
    hasBiter_ = FindBiter(animator);
    if (!hasBiter_) {
        engine::log::error("the bite on '" + animator.name() + "' finds no figure above it; nothing lands");
        return;
    }
    const float seconds = BiteSeconds();
    const float landing = state.length * AttackNormalize;
    // Negated comparisons also catch NaN, and a zero bite time never reaches the division below.
    if (!(seconds > 0) || !(landing > 0)) {
        engine::log::warn("the bite on '" + animator.name() + "' lands at once (bite time " +
                          std::to_string(seconds) + " s, landing point " + std::to_string(AttackNormalize) +
                          ")");
        animator.setFloat(kSpeedAttack, 1);
        return;
    }
    // A 2 second state landing at 0.5 has 1 second to play; for a bite time of 0.5 seconds the
    // speed becomes 2.
    animator.setFloat(kSpeedAttack, landing / seconds);
}

void BiteTiming::onStateUpdate(engine::Animator& animator, const engine::StateInfo& state) {
    if (!hasBiter_) return;
    if (called) {
        // Only onStateEnter clears the landed flag, so another bite depends on the state being
        // entered again.
        if (state.normalizedTime >= 1 && WantsAnotherBite(animator)) animator.play(state.name, state.layer);
        return;
    }
    const float n = state.normalizedTime;
    FollowBite(AttackNormalize > 0 ? std::clamp(n / AttackNormalize, 0.0f, 1.0f) : 1.0f);
    if (n >= AttackNormalize) {
        called = true;  // first: the landing may end this state or the figure
        LandBite();
    }
}

void BiteTiming::onStateExit(engine::Animator& animator, const engine::StateInfo& /*state*/) {
    animator.setFloat(kSpeedAttack, 1);
}

}  // namespace arcade
