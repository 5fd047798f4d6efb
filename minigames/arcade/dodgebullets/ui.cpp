/*
 * Passes the values and switches it is given on to the labels, the joystick and the hint, checking
 * each reference before use.
 */
#include "minigames/arcade/dodgebullets/ui.h"

#include "platform/core/format.h"
#include "platform/core/game_object.h"
#include "platform/ui/joystick.h"
#include "platform/ui/text.h"
#include "shell/overlay/infinity_ui.h"
#include "shell/utility/g_utility.h"

void Dodge_Bullets_UI::SetPlayTime(int time) {
    if (PlayTime) PlayTime->text = GUtility::GetStringMinuteAndSec(time);
}

void Dodge_Bullets_UI::SetCountdownTime(int time) {
    // A `time` of 3 shows 2. Widening before the subtraction keeps even the smallest int from
    // overflowing.
    if (CountdownTime) CountdownTime->text = engine::text::N0(static_cast<long long>(time) - 1);
}

void Dodge_Bullets_UI::SetCountdownTimeActive(bool val) {
    if (CountdownTime) CountdownTime->gameObject()->setActive(val);
}

void Dodge_Bullets_UI::SetVariableJoystickActive(bool val) {
    if (VariableJoystick) VariableJoystick->gameObject()->setActive(val);
}

void Dodge_Bullets_UI::SetInfinityActive(bool val) {
    if (InfinityUI) InfinityUI->gameObject()->setActive(val);
}

engine::Vec2 Dodge_Bullets_UI::GetVariableJoystickVal() const {
    // A hidden joystick counts as centred, so a direction left over from before cannot keep moving
    // the player.
    if (!VariableJoystick || !VariableJoystick->gameObject()->activeInHierarchy()) return {0, 0};
    return VariableJoystick->direction();
}
