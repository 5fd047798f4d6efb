#pragma once
// Button: calls `onClick` when a press that began on it is released on it (a press that slides off and is
// released elsewhere does nothing). While held it looks pressed: its object and children drawn darker
// (`pressedTint`) and slightly smaller (`pressedScale`, about the centre). A button that is not
// `interactable` still takes presses, so nothing below it reacts, but never clicks, and is drawn with
// `disabledTint`.
// It needs a RectTransform on its object; the area it takes presses on is that rectangle (plus any child
// picture with raycastTarget).
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Button final : public PointerReceiver {
  public:
    UiEvent onClick;
    bool interactable = true;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.95f;

    // True between a press on the button and its release.
    bool isHeld() const { return held_; }
    // The tint and scale its object is drawn with now.
    Color currentTint() const;
    float currentScale() const;

    void pointerPressed(Vec2 screen) override;
    void pointerReleased(Vec2 screen, bool over) override;
    void onDisable() override;

  private:
    bool held_ = false;
};

}  // namespace engine
