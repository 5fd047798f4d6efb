/*
 * Derives one shade's visibility from several lock overlays every late update and gives the
 * covered parts the opposite state.
 */
#include "shell/menu/lock_shade.h"

#include <algorithm>

#include "platform/core/game_object.h"

void LockShade::Follow() {
    if (!Shade) return;
    const bool locked =
        std::any_of(Locks.begin(), Locks.end(), [](const auto& lock) { return lock && lock->activeSelf(); });
    // Touched only when the state differs.
    if (Shade->activeSelf() != locked) Shade->setActive(locked);
    for (const auto& part : Covered)
        if (part && part->activeSelf() == locked) part->setActive(!locked);
}
