/*
 * Keeps one held flag from press to release, which decides the tint, the scale and whether a
 * release clicks.
 */
#include "platform/ui/button.h"

namespace engine {

Color Button::currentTint() const {
    if (!interactable) return disabledTint;
    return held_ ? pressedTint : Color::white();
}

float Button::currentScale() const {
    return held_ && interactable ? pressedScale : 1.0f;
}

void Button::pointerPressed(Vec2) {
    held_ = interactable;
}

void Button::pointerReleased(Vec2, bool over) {
    const bool wasHeld = held_;
    // Cleared first, so onClick handlers see isHeld() false.
    held_ = false;
    if (wasHeld && over && interactable && isActiveAndEnabled()) onClick.invoke();
}

void Button::onDisable() {
    held_ = false;
}

}  // namespace engine
