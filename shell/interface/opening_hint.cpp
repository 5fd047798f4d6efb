/*
 * Polls for a press every update and deactivates its own object then.
 */
#include "shell/interface/opening_hint.h"

#include "platform/core/game_object.h"
#include "platform/core/input.h"

void OpeningHint::onUpdate() {
    if (engine::Input::getPointerDown()) gameObject()->setActive(false);
}
