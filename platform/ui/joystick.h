#pragma once
// The on-screen joystick: a round background and a handle the finger drags; two axes in -1..1.
//
// Its RectTransform is the area it takes presses on. Kinds:
//   Fixed     the background stays at the centre of the area;
//   Floating  the background appears where the finger goes down inside the area and stays there;
//   Dynamic   like Floating, and it follows the finger when dragged beyond `moveThreshold` radii.
// Floating and Dynamic sticks are drawn only while held (unless `alwaysVisible`). VariableJoystick can switch
// kind at run time; FixedJoystick, FloatingJoystick and DynamicJoystick are the three kinds by name.
//
// Axes: the finger's offset from the background centre in background radii, cut to length 1; both 0 inside
// `deadZone` (a fraction of the radius) and when released. `axisOptions` keeps one axis only; `snapX` /
// `snapY` turn an axis into -1, 0 or 1 by the direction (within 22.5 degrees of the other axis it is 0).
// While held it follows the pointer position every frame. When a script, bot or test sets the joystick
// (Input::scriptedJoystick), the axes are those values instead, whatever the finger does.
#include <memory>

#include "platform/render/texture.h"
#include "platform/ui/ui_element.h"

namespace engine {

enum class JoystickType { Fixed, Floating, Dynamic };
enum class AxisOptions { Both, Horizontal, Vertical };

class Joystick : public PointerReceiver, public UiPaintable {
  public:
    JoystickType type = JoystickType::Fixed;
    AxisOptions axisOptions = AxisOptions::Both;
    float deadZone = 0.0f;
    bool snapX = false;
    bool snapY = false;
    float handleRange = 1.0f;         // how far the handle travels, in background radii
    float moveThreshold = 1.0f;       // Dynamic: background radii before the background follows
    float backgroundRadius = 150.0f;  // canvas units
    float handleRadius = 60.0f;       // canvas units
    bool alwaysVisible = false;
    Color backgroundColor{1, 1, 1, 0.3f};
    Color handleColor{1, 1, 1, 0.8f};
    std::shared_ptr<Texture> backgroundTexture;  // null: a plain disc
    std::shared_ptr<Texture> handleTexture;

    float horizontal() const;
    float vertical() const;
    Vec2 direction() const { return {horizontal(), vertical()}; }
    bool isHeld() const { return held_; }
    // Where the background centre is now and the handle's offset from it, in the area's own units.
    Vec2 backgroundCenter() const;
    Vec2 handleOffset() const;

    void pointerPressed(Vec2 screen) override;
    void pointerReleased(Vec2 screen, bool over) override;
    void onUpdate() override;
    void onDisable() override;
    void paint(UiDrawList& list, const UiPaintContext& context) override;

  protected:
    void reset();

  private:
    // Follows the pointer once per frame while held (also when read before this object's own update).
    void refresh() const;
    void track(Vec2 screen) const;
    float snapped(float value, bool xAxis) const;
    Vec2 restCenter() const;

    bool held_ = false;
    mutable Vec2 center_{0, 0};  // background centre in the area's units, while held
    mutable Vec2 input_{0, 0};   // after the dead zone, before snapping
    mutable uint64_t trackedFrame_ = ~uint64_t(0);
};

class FixedJoystick final : public Joystick {
  public:
    FixedJoystick() { type = JoystickType::Fixed; }
};
class FloatingJoystick final : public Joystick {
  public:
    FloatingJoystick() { type = JoystickType::Floating; }
};
class DynamicJoystick final : public Joystick {
  public:
    DynamicJoystick() { type = JoystickType::Dynamic; }
};
class VariableJoystick final : public Joystick {
  public:
    // Switches kind; a stick held at that moment is released.
    void setMode(JoystickType mode);
};

}  // namespace engine
