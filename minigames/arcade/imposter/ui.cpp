/*
 * Passes the clock, the count and show-or-hide requests on to the scene's widgets and reads the
 * joystick back, holding nothing but the references.
 */
#include "minigames/arcade/imposter/ui.h"

#include "platform/core/format.h"
#include "platform/core/game_object.h"
#include "platform/ui/joystick.h"
#include "platform/ui/text.h"
#include "shell/overlay/infinity_ui.h"
#include "shell/utility/g_utility.h"

void Imposter_UI::SetPlayTime(int time) {
    if (PlayTime) PlayTime->text = GUtility::GetStringMinuteAndSec(time);
}

void Imposter_UI::SetNumberEnemy(int val) {
    if (NumberEnemy) NumberEnemy->text = engine::text::N0(static_cast<long long>(val));
}

void Imposter_UI::SetVariableJoystickActive(bool val) {
    if (VariableJoystick) VariableJoystick->gameObject()->setActive(val);
}

engine::Vec2 Imposter_UI::GetVariableJoystickVal() const {
    // A hidden joystick also reads as zero, so a direction held when it or a parent was switched
    // off steers nothing.
    if (!VariableJoystick || !VariableJoystick->gameObject()->activeInHierarchy()) return {0, 0};
    return VariableJoystick->direction();
}

void Imposter_UI::SetInfinityActive(bool val) {
    if (InfinityUI) InfinityUI->gameObject()->setActive(val);
}
