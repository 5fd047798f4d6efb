#pragma once
// PointerArea: reports presses and releases on its rectangle, for controls that act while held (run while
// the screen is held, pull while pressed). `onPointerUp` follows every `onPointerDown`, wherever the release
// happens, and also when the area is hidden or disabled while held, so a hold never sticks.
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_event.h"

namespace engine {

class PointerArea final : public PointerReceiver {
  public:
    UiEvent onPointerDown;
    UiEvent onPointerUp;

    bool isHeld() const { return held_; }

    void pointerPressed(Vec2 screen) override;
    void pointerReleased(Vec2 screen, bool over) override;
    void onDisable() override;

  private:
    bool held_ = false;
};

}  // namespace engine
