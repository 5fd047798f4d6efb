#pragma once
// Imposter's own labels and controls: the play clock, the count of figures left, the joystick the player
// steers with, and the moving hand that shows how to steer before the start. A piece missing from the
// scene is skipped.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {
class Text;
class VariableJoystick;
}  // namespace engine
class InfinityUI;

class Imposter_UI : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> PlayTime;     // the play clock, minutes and seconds
    engine::Ref<engine::Text> NumberEnemy;  // figures left
    engine::Ref<engine::VariableJoystick> VariableJoystick;
    engine::Ref<::InfinityUI> InfinityUI;  // the steering hint before the start

    // The clock shows `time` whole seconds as "mm:ss".
    void SetPlayTime(int time);
    // The count shows `val`, thousands grouped.
    void SetNumberEnemy(int val);
    void SetVariableJoystickActive(bool val);
    // The joystick's axes, -1 .. 1 (zero without a joystick).
    engine::Vec2 GetVariableJoystickVal() const;
    void SetInfinityActive(bool val);
};
