#pragma once
// A runner's last step past the finish line, and its turn toward the camera. The runner's first child is
// its visible figure.
#include "platform/core/behaviour.h"
#include "platform/core/sequence.h"
#include "platform/math/types.h"

class CharacterScroll : public engine::Behaviour {
  public:
    float ScrollDistance = 0.3f;  // world units past where the runner stands
    float ScrollSpeed = 2.0f;     // units per second of ScrollToFinish
    float ScrollDuration = 1.0f;  // seconds of the step

    // Eases the runner forward by ScrollDistance over ScrollDuration, then turns the figure (TurnBack).
    // A second call before the first ended starts a second step and a second turn.
    void ScrollForward();
    // Turns the figure around: upright, then half a turn about its own up axis.
    void TurnBack();
    // Walks the runner forward until its z passes finishPos.z + ScrollDistance, one move per ScrollDuration.
    engine::Sequence ScrollToFinish(engine::Vec3 finishPos);
};
