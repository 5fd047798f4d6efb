#pragma once
// Dodge Bullets' own interface: the play clock ("mm:ss"), the countdown before play, the joystick that
// steers the player and the moving-hand hint shown with the countdown. A part missing from the scene is
// skipped.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {
class Text;
class VariableJoystick;
}  // namespace engine
class InfinityUI;

class Dodge_Bullets_UI : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> PlayTime;                      // the play clock
    engine::Ref<engine::Text> CountdownTime;                 // the countdown before play
    engine::Ref<engine::VariableJoystick> VariableJoystick;  // steers the player
    engine::Ref<::InfinityUI> InfinityUI;                    // the hand hint

    // The clock shows `time` whole seconds as "mm:ss".
    void SetPlayTime(int time);
    // The countdown shows `time` - 1, thousands grouped.
    void SetCountdownTime(int time);
    void SetCountdownTimeActive(bool val);
    void SetVariableJoystickActive(bool val);
    void SetInfinityActive(bool val);
    // The joystick's axes (-1 .. 1 each); zero without a joystick.
    engine::Vec2 GetVariableJoystickVal() const;
};
