#pragma once
// The runner of Baby Run, riding the carrier in one of the lanes. The joystick pushed aside changes its
// lane (one lane per push, then a short pause); when the clock runs out it jumps along the path to the
// finish, turns round, waits a second, turns back, dances a second and reports the win.
//
// States: MoveForward (in its lane), ChangeLane, Waiting (the pause after a change), Dead, Jump,
// WaitingEnd (landed), Dance, End.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {
class Animator;
class GameObject;
class SplineComponent;
}  // namespace engine

class BabyRun_Player : public engine::Behaviour {
  public:
    enum class MyState {
        MoveForward = 0,
        ChangeLane = 1,
        Waiting = 2,
        Dead = 3,
        Jump = 4,
        WaitingEnd = 5,
        Dance = 6,
        End = 7
    };
    static constexpr float kLaneDeflection = 0.3f;  // the joystick must pass this to change lanes
    static constexpr float kLanePause = 0.3f;       // seconds between a lane change and the next
    static constexpr float kTurnSmoothTime = 0.1f;

    MyState MyStateVal = MyState::MoveForward;
    engine::Ref<engine::Animator> Animator;  // triggers "Dead", "Jump", "Dance"
    int CurLane = 1;
    int DesLane = 1;
    float TimeChangeLane = 0.1f;
    engine::Ref<engine::SplineComponent> Spline;  // the jump path to the finish
    float TimeJump = 1;
    float TimeDance = 3;  // kept for the scene; the dance's steps are timed below
    engine::Ref<engine::GameObject> EffectDead;
    float counter = 0;
    engine::Vec3 startPos{0, 0, 0}, endPos{0, 0, 0};  // a lane change, local to the carrier
    engine::Vec3 desLocalEulerAngles{0, 0, 0};        // the turn it smooths toward
    engine::Vec3 velocity{0, 0, 0};                   // kept by that smoothing

    // Stands in its lane.
    void Init();
    void StartGame();
    // The joystick's values this frame (only the horizontal one counts, only in MoveForward).
    void SetData(engine::Vec2 joystick);
    void SetMyState(MyState state);

    void onUpdate() override;

    static const char* StateName(MyState state);

  private:
    void SmoothTurn(float dt);
    // The angles the turn works on, kept here: read back from the rotation they could flip.
    engine::Vec3 turnAngles_{0, 0, 0};
};
