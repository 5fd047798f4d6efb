#pragma once
// Dodge Bullets' autoplay bot (--autoplay). It steers through the real input (the joystick's axes, as a
// thumb would set them), a few times a second, and knows only what a player sees: where the cannons stand
// and point, and where the balls are and where they fly.
//   win     steps out of the line of every ball in flight and every cannon about to fire, and keeps to
//           the middle of the arena
//   lose    walks into the line of the nearest cannon or ball and stays there
//   random  pushes the stick in a random direction now and then (sometimes lets go)
// The shell's menu bot taps tap-to-play before and the result panels after.
#include <cstdint>
#include <string>
#include <vector>

#include "minigames/arcade/common/bot_hand.h"
#include "platform/core/behaviour.h"
#include "platform/math/types.h"

class Dodge_Bullets_Controller;

class Dodge_Bullets_Bot : public engine::Behaviour {
  public:
    static constexpr float kReactSeconds = 0.12f;  // how often the thumb moves
    static constexpr float kDanger = 1.4f;         // how near a line of fire is too near
    static constexpr float kLookAhead = 2.2f;      // seconds of a ball's flight the bot heeds

    Dodge_Bullets_Bot(arcade::BotMode mode, uint64_t seed) : mode_(mode), hand_(seed ^ 0xD0D6Eull) {}

    // A line of fire as the player sees it: where it starts, where it goes, and in how many seconds a ball
    // will be at its start.
    struct Line {
        engine::Vec3 from, direction;
        float delay = 0;
    };
    static std::vector<Line> LinesOfFire(const Dodge_Bullets_Controller& game);
    // Where the win bot steers from `position` (axes, length at most 1).
    static engine::Vec2 Escape(engine::Vec3 position, const std::vector<Line>& lines, float ballSpeed);

    arcade::BotMode Mode() const { return mode_; }
    int Moves() const { return hand_.Steers(); }

    void onUpdate() override;

    std::string stateKey() const override { return "15_Dodge_Bullets_Bot"; }
    void describeState(engine::StateFields& out) const override;

  private:
    engine::Vec2 Decide(const Dodge_Bullets_Controller& game);

    arcade::BotMode mode_;
    arcade::BotHand hand_;  // its generator drives the random mode; it holds the stick
    float wait_ = 0;
    float randomHold_ = 0;
    engine::Vec2 randomAxes_{0, 0};
};
