#pragma once
// Baby Run's autoplay bot (--autoplay). It swipes with the real joystick and sees what a player sees: which
// figure has stepped out to lunge along its lane, and which lane the runner is in.
//   win     as soon as a lunge begins in its lane, moves to the nearest lane it can reach and stay in without
//           a bite landing on it on the way (waiting for a bite in a lane it must cross to land first)
//   lose    moves into a lane a figure is lunging into, and stays there
//   random  swipes either way or lets go, at random
// The shell's menu bot taps tap-to-play before and the result panels after.
#include <cstdint>
#include <string>

#include "minigames/arcade/common/bot_hand.h"
#include "platform/core/behaviour.h"

class BabyRun_Controller;

class BabyRun_Bot : public engine::Behaviour {
  public:
    static constexpr float kReactionSeconds = 0.1f;  // how often the thumb is set again

    BabyRun_Bot(arcade::BotMode mode, uint64_t seed) : mode_(mode), hand_(seed ^ 0xBAB7ull) {}

    arcade::BotMode Mode() const { return mode_; }
    int Swipes() const { return swipes_; }

    void onUpdate() override;

    std::string stateKey() const override { return "18_Baby_Run_Bot"; }
    void describeState(engine::StateFields& out) const override;

  private:
    // The lane to be in now, by the mode (-1: no wish).
    int WantedLane(const BabyRun_Controller& game);
    // Pushes toward `lane` (higher lanes lie to the left), or lets go there.
    void SteerTo(const BabyRun_Controller& game, int lane);

    arcade::BotMode mode_;
    arcade::BotHand hand_;
    float reaction_ = 0;
    int swipes_ = 0;
    int wanted_ = -1;
    float waitingFor_ = 0;
};
