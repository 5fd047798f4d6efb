/*
 * Looks up the rectangle on the graphic's own object at each call.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return RectTransform::of(*gameObject());
}

}  // namespace engine
