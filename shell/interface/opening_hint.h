#pragma once
// A hint shown at a level's opening that goes at the player's first press (the tap that starts the level,
// or the first touch of the stick).
#include "platform/core/behaviour.h"

class OpeningHint : public engine::Behaviour {
  public:
    void onUpdate() override;
};
