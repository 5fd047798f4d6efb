/*
 * Runs a timed fade: restarting shows the object from time zero, and each update redraws it from
 * the elapsed time until Length hides it.
 */
#include "shell/interface/focus_cover.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"

void FocusCover::Restart() {
    elapsed_ = 0;
    gameObject()->setActive(true);
    Apply();
}

void FocusCover::onUpdate() {
    // Real time: the cover also clears while an advertisement holds the game's time at 0.
    elapsed_ += engine::Time::unscaledDeltaTime();
    if (elapsed_ >= Length) {
        gameObject()->setActive(false);
        return;
    }
    Apply();
}

void FocusCover::Apply() {
    const float t = Length > 0 ? std::clamp(elapsed_ / Length, 0.0f, 1.0f) : 1.0f;
    // Squaring t holds the veil early: at half time 75% of VeilAlpha remains.
    if (Veil) Veil->color.a = VeilAlpha * (1.0f - t * t);
    if (Spinner) Spinner->setLocalEulerAngles({0, 0, -360.0f * t});
}
