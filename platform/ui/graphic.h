#pragma once
// Graphic: the base of interface components that draw a picture of their rectangle (Image, Text).
// `raycastTarget` makes the picture take presses: a press on it goes to the nearest PointerReceiver at or
// above its object (a Button whose child is the icon), or stops there when there is none, so whatever
// lies below does not get it.
#include "platform/core/component.h"
#include "platform/ui/ui_element.h"

namespace engine {

class Graphic : public Component, public UiPaintable {
  public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
};

}  // namespace engine
