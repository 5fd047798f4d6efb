#pragma once
// State behaviours: game code attached to a state of an animator's state machine.
//
// Called in the animation phase of the frame (after update and sequences, before late update):
//   onStateEnter   when the state becomes the layer's current state (after the previous state's exit)
//   onStateUpdate  on every evaluation while it is the current state, after its time has advanced
//   onStateExit    when the layer leaves it (by a transition, play(), or a restart of the same state)
// A callback may set parameters, call play(), disable the animator or destroy objects (the animator's own
// included): the animator checks that it is still alive and enabled after every call and stops there if not.
#include <string>

namespace engine {

class Animator;

struct StateInfo {
    std::string name;
    int layer = 0;
    float normalizedTime =
        0;             // 0 at the start, 1 at the end of the first pass, 2.5 halfway through the third
    float length = 0;  // seconds of one pass of the clip at speed 1
    float speed = 1;   // the state's own speed
    float speedMultiplier = 1;  // the value of the state's multiplier parameter (1 when it has none)
    bool loop = false;
};

class StateBehaviour {
  public:
    virtual ~StateBehaviour() = default;
    virtual void onStateEnter(Animator& /*animator*/, const StateInfo& /*state*/) {}
    virtual void onStateUpdate(Animator& /*animator*/, const StateInfo& /*state*/) {}
    virtual void onStateExit(Animator& /*animator*/, const StateInfo& /*state*/) {}
};

}  // namespace engine
