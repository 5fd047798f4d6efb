#pragma once
// The hold that makes the player run. A press shows as one frame of IsDown, then IsStay from the next frame
// on until the release, which shows as one frame of IsUp; the flags settle after every per-frame update, so
// the player's frame step always sees one consistent set.
//
// The hold area is a floating joystick (HoldStick) over the lower screen: the finger that holds also steers.
// At a desktop, Space holds as a finger would (its press and release are seen one frame later, since keys are
// read after the frame's updates).
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/ui/joystick.h"

namespace Game2 {

class MyInput : public engine::Behaviour {
  public:
    static constexpr const char* kHoldKey = "Space";

    bool IsDown() const { return isDown_; }
    bool IsStay() const { return isStay_; }
    bool IsUp() const { return isUp_; }

    // The pointer went down on the hold area (or the hold key was pressed).
    void OnPointerDown();
    // The pointer went up (or the hold key was released).
    void OnPointerUp();
    // After a revive: the player must press again to run, even with a finger still down.
    void ResetToUp();

    void onLateUpdate() override;
    void onDisable() override;

  private:
    bool isDown_ = false, isStay_ = false, isUp_ = false;
    bool keyHolding_ = false;
};

// The floating joystick of the hold area: every press and release also goes to the MyInput on its object.
class HoldStick final : public engine::Joystick {
  public:
    void pointerPressed(engine::Vec2 screen) override;
    void pointerReleased(engine::Vec2 screen, bool over) override;
};

}  // namespace Game2
