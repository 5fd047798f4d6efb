/*
 * Turns joystick and key presses into the down, stay and up flags. HoldStick forwards pointer
 * events to the MyInput on its object, and onLateUpdate moves the flags on at the end of each
 * frame.
 */
#include "minigames/redlight/my_input.h"

#include "platform/core/game_object.h"
#include "platform/core/input.h"

namespace Game2 {

void MyInput::OnPointerDown() {
    isDown_ = true;
    isUp_ = false;
}

void MyInput::OnPointerUp() {
    isDown_ = false;
    isStay_ = false;
    isUp_ = true;
}

void MyInput::ResetToUp() {
    isDown_ = false;
    isStay_ = false;
    isUp_ = true;
}

void MyInput::onLateUpdate() {
    if (isDown_) {
        isDown_ = false;
        isStay_ = true;
    }
    isUp_ = false;
    // The hold key, read after the settling so its press and release are seen for one whole frame.
    if (!keyHolding_ && engine::Input::getKeyDown(kHoldKey)) {
        keyHolding_ = true;
        OnPointerDown();
    } else if (keyHolding_ && !engine::Input::getKey(kHoldKey)) {
        keyHolding_ = false;
        OnPointerUp();
    }
}

void MyInput::onDisable() {
    keyHolding_ = false;
}

void HoldStick::pointerPressed(engine::Vec2 screen) {
    // The joystick handles the event first, so its own state is updated before the hold flags
    // change.
    engine::Joystick::pointerPressed(screen);
    if (auto* input = gameObject()->getComponent<MyInput>()) input->OnPointerDown();
}

void HoldStick::pointerReleased(engine::Vec2 screen, bool over) {
    engine::Joystick::pointerReleased(screen, over);
    if (auto* input = gameObject()->getComponent<MyInput>()) input->OnPointerUp();
}

}  // namespace Game2
