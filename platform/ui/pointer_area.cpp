/*
 * Clears the held flag before raising onPointerUp, so a release and a disable within one hold
 * report its end once.
 */
#include "platform/ui/pointer_area.h"

namespace engine {

void PointerArea::pointerPressed(Vec2) {
    held_ = true;
    onPointerDown.invoke();
}

void PointerArea::pointerReleased(Vec2, bool) {
    if (!held_) return;
    held_ = false;
    onPointerUp.invoke();
}

void PointerArea::onDisable() {
    if (!held_) return;
    held_ = false;
    onPointerUp.invoke();
}

}  // namespace engine
