#pragma once
// The screen area whose presses are the player's pulls: it lies under every interface control, so a press
// on tap-to-play, the home control or a result panel goes to that control and is neither a pull nor a hold.
#include <cstdint>

#include "platform/ui/ui_element.h"

namespace Game13 {

class PullPad final : public engine::PointerReceiver {
  public:
    // A press landed on the pad in this frame.
    bool PressedThisFrame() const;
    // A press that landed on the pad has not been released yet.
    bool IsHeld() const { return held_; }

    void pointerPressed(engine::Vec2 screen) override;
    void pointerReleased(engine::Vec2 screen, bool over) override;
    void onDisable() override;

  private:
    bool held_ = false;
    uint64_t pressFrame_ = UINT64_MAX;
};

}  // namespace Game13
