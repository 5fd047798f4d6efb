/*
 * Writes the controller's values into the labels and switches label objects on or off; an unset
 * reference turns the call into a no-op.
 */
#include "minigames/arcade/matchtwo/ui.h"

#include "platform/core/format.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "shell/utility/g_utility.h"

void MatchTwo_UI::SetCountdownTime(int time) {
    // A `time` of 4 shows "3"; widening before the subtraction keeps even the lowest int from
    // overflowing.
    if (CountdownTime) CountdownTime->text = engine::text::N0(static_cast<long long>(time) - 1);
}

void MatchTwo_UI::SetCountdownTimeActive(bool val) {
    if (CountdownTime) CountdownTime->gameObject()->setActive(val);
}

void MatchTwo_UI::SetPlayTime(int time) {
    if (PlayTime) PlayTime->text = GUtility::GetStringSecAndMilisec(time);
}

void MatchTwo_UI::SetHintActive(bool val) {
    if (Hint) Hint->setActive(val);
}
