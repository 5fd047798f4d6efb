/*
 * Forwards a colour to the mark's image, or does nothing when no image is assigned.
 */
#include "minigames/arcade/memorize/ui_item.h"

#include "platform/ui/image.h"

void Memorize_UI_Item::SetColor(engine::Color color) {
    if (Color) Color->color = color;
}
