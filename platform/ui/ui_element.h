#pragma once
// The two roles an interface component can play for the UI system:
//  - UiPaintable: it adds geometry to the interface draw list when its object is drawn;
//  - PointerReceiver: it takes presses that land on its rectangle (or on a child without a receiver).
// The UI system walks each canvas's tree in hierarchy order and asks every component for these roles.
#include "platform/core/behaviour.h"
#include "platform/math/types.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class UiDrawList;
class TextRasterizer;

// What a paintable gets for one draw: where its rectangle is, and how its object is drawn at the moment.
struct UiPaintContext {
    RectPlacement placement;
    Color tint = Color::white();     // multiplied into every colour (a held or disabled button's look)
    float canvasScale = 1;           // screen pixels per canvas unit
    int sortKey = 0;                 // the canvas's sorting order
    TextRasterizer* text = nullptr;  // null: texts are not rasterised (headless)
};

class UiPaintable {
  public:
    virtual ~UiPaintable() = default;
    // Called in the render phase, in hierarchy order, while the object is active and the component enabled.
    virtual void paint(UiDrawList& list, const UiPaintContext& context) = 0;
};

// Multiplies two colours channel by channel.
inline Color tinted(Color c, Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

class PointerReceiver : public Behaviour {
  public:
    // A press landed on this element (it was the topmost one under the pointer). Screen pixels.
    virtual void pointerPressed(Vec2 screen) = 0;
    // The press it took ended; `over` is true when the release was on this element again (topmost there).
    // Also called when the element is still alive but was hidden in between.
    virtual void pointerReleased(Vec2 screen, bool over) = 0;
};

}  // namespace engine
