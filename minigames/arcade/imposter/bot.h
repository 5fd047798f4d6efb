#pragma once
// Imposter's autoplay bot (--autoplay). It steers with the real joystick and knows what a player sees: where
// the figures stand and which way they face, the arrow to the nearest one, and the red bite patches
// growing in front of the figures about to bite. It walks round the room's props on the floor's paths.
//   win     hunts the figure the arrow points to, coming at it from behind, and steps aside out of a bite
//           that is coming for it (unless its own bite lands first)
//   lose    walks, from the side, into the front of the nearest figure and waits there
//   random  pushes the joystick any way, now and then letting go
// The shell's menu bot taps tap-to-play before and the result panels after.
#include <cstdint>
#include <string>

#include "minigames/arcade/common/bot_hand.h"
#include "platform/core/behaviour.h"
#include "platform/math/types.h"

class Imposter_Controller;
class Imposter_Enemy;
class Imposter_Player;

class Imposter_Bot : public engine::Behaviour {
  public:
    static constexpr float kReactionSeconds = 0.1f;  // how often the thumb is set again

    Imposter_Bot(arcade::BotMode mode, uint64_t seed) : mode_(mode), hand_(seed ^ 0x1A905ull) {}

    arcade::BotMode Mode() const { return mode_; }

    void onUpdate() override;

    std::string stateKey() const override { return "17_Imposter_Bot"; }
    void describeState(engine::StateFields& out) const override;

  private:
    // The way to push the stick this moment, as world x and z (the camera looks along +z).
    engine::Vec2 Hunt(const Imposter_Controller& game, const Imposter_Player& player);
    engine::Vec2 WalkIntoBite(const Imposter_Controller& game, const Imposter_Player& player) const;
    engine::Vec2 AtRandom();
    // A bite about to land on the player (its patch growing faster than the player's own): the way out.
    bool Dodge(const Imposter_Controller& game, const Imposter_Player& player, engine::Vec2& out) const;

    arcade::BotMode mode_;
    arcade::BotHand hand_;
    float reaction_ = 0;
    std::string doing_ = "waiting";
};
