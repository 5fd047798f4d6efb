#pragma once
// One progress mark of Memorize: a round slot in the row on screen that takes the colour of the lamp the
// player repeated correctly at its position, and the empty colour at the start of each wave.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {
class Image;
}

class Memorize_UI_Item : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> Color;  // the image whose colour shows the mark

    void SetColor(engine::Color color);
};
