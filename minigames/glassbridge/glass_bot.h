#pragma once
// glassBot, a computer-driven jumper. On its first frame it draws how long it waits at the start; once play
// has begun and the wait is over it jumps row after row, TimeNextJump apart, guessing the side with even
// odds unless a broken panel in the next row gives the answer away; after the last row it steps onto the
// goal. Everything stops for it once it is dead, has arrived, or the player teleported.
#include <string>

#include "minigames/glassbridge/glass_player.h"
#include "platform/math/math.h"

namespace Game10 {

class glassBot : public glassPlayer {
  public:
    enum class State { NONE = 0, IDLE = 1, JUMP = 2, END = 3, Total = 4 };

    bool isStart = false;                     // the wait has been drawn
    float timeStartLeft = engine::kMaxFloat;  // seconds left to wait at the start
    float timeJumpLeft = engine::kMaxFloat;   // seconds until the next jump
    int nextJumpRow = 0;                      // the row it jumps to next; on row k - 1 when k > 0
    State state = State::NONE;

    int NextJumpRow() const { return nextJumpRow; }
    // One jump, to the right (isRight) or left panel of nextJumpRow, in an arc JumpForce high over 1 s.
    void BotMovement(bool isRight);

    void onUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

    static const char* StateName(State state);

  private:
    void Jump();
};

}  // namespace Game10
