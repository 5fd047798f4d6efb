#pragma once
// One progress mark of Memorize: a round slot in the row on screen that takes the colour of the lamp the
// player repeated correctly at its position, and the empty colour at the start of each wave. It shows the
// lamp's sign too, so the mark tells the lamp without its colour.
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {
class Image;
class Texture;
}  // namespace engine

class Memorize_UI_Item : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> Color;  // the image whose colour shows the mark
    engine::Ref<engine::Image> Sign;   // the lamp's sign over it, hidden while the mark is empty

    void SetColor(engine::Color color);
    // Shows `sign` over the mark; null hides it.
    void SetSign(std::shared_ptr<engine::Texture> sign);
};
