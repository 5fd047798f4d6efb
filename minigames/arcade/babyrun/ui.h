#pragma once
// Baby Run's own labels and controls: the play clock, the joystick that changes lanes, and the swipe hint.
// A piece missing from the scene is skipped.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {
class Text;
class VariableJoystick;
}  // namespace engine
class Slider;

class BabyRun_UI : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> PlayTime;
    engine::Ref<engine::VariableJoystick> VariableJoystick;
    engine::Ref<::Slider> Slider;  // the swipe hint

    // The clock shows `time` milliseconds as seconds and tenths ("25:00").
    void SetPlayTime(int time);
    void SetVariableJoystickActive(bool val);
    void SetSliderActive(bool val);
    engine::Vec2 GetVariableJoystickVal() const;
};
