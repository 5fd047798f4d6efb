/*
 * Puts a colour and a sign on one mark's two images, passing over an image that is not set.
 */
#include "minigames/arcade/memorize/ui_item.h"

#include <utility>

#include "platform/core/game_object.h"
#include "platform/ui/image.h"

void Memorize_UI_Item::SetColor(engine::Color color) {
    if (Color) Color->color = color;
}

void Memorize_UI_Item::SetSign(std::shared_ptr<engine::Texture> sign) {
    if (!Sign) return;
    Sign->gameObject()->setActive(sign != nullptr);
    if (sign) Sign->setTexture(std::move(sign));
}
