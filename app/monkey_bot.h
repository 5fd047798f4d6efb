#pragma once
// The "random" autoplay mode: taps, holds and steers at random places and times, to shake out crashes.
#include "platform/core/behaviour.h"
#include "platform/core/random.h"

namespace app {

class MonkeyBot : public engine::Behaviour {
  public:
    explicit MonkeyBot(uint64_t seed) : rng_(seed ^ 0x5EEDull) {}
    void onUpdate() override;

  private:
    engine::RandomGenerator rng_;  // its own generator, so the game's draws do not depend on the monkey
    float wait_ = 0.5f;
};

}  // namespace app
