/*
 * Passes the clock value and the shown or hidden state of the joystick and swipe hint to their
 * scene objects.
 */
#include "minigames/arcade/babyrun/ui.h"

#include "platform/core/game_object.h"
#include "platform/ui/joystick.h"
#include "platform/ui/text.h"
#include "shell/utility/g_utility.h"
#include "shell/utility/slider.h"

void BabyRun_UI::SetPlayTime(int time) {
    if (PlayTime) PlayTime->text = GUtility::GetStringSecAndMilisec(time);
}

void BabyRun_UI::SetVariableJoystickActive(bool val) {
    if (VariableJoystick) VariableJoystick->gameObject()->setActive(val);
}

void BabyRun_UI::SetSliderActive(bool val) {
    if (Slider) Slider->gameObject()->setActive(val);
}

engine::Vec2 BabyRun_UI::GetVariableJoystickVal() const {
    // A joystick hidden itself or by a parent reads as centred, whatever direction it still holds.
    if (!VariableJoystick || !VariableJoystick->gameObject()->activeInHierarchy()) return {0, 0};
    return VariableJoystick->direction();
}
