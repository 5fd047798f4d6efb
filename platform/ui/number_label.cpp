/*
 * Writes a number into a Text as grouped digits; setValue stores it before looking for the Text,
 * so value() returns it even when nothing is shown.
 */
#include "platform/ui/number_label.h"

#include "platform/core/format.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"

namespace engine {

void NumberLabel::write(Text& text, long long value) {
    text.text = text::N0(value);
}

void NumberLabel::setValue(long long value) {
    value_ = value;
    Text* label = gameObject()->getComponent<Text>();
    if (!label) {
        log::warn("ui: '" + name() + "' shows a number but has no Text");
        return;
    }
    write(*label, value);
}

}  // namespace engine
