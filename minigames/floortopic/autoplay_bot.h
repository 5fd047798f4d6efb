#pragma once
// The floor game's autoplay bot (--autoplay). It steers the player through the real joystick input and
// sees only what a player sees: the picture on the topic board, the pictures on the cells, the countdown,
// the tutorial arrow, and where the figures are and whether they stand, fly or fall.
//   win     once the board shows the topic, runs to the nearest cell with the same picture and stays on it;
//           while the countdown still shows 3 or more it runs into bots near that cell to knock them off,
//           and before the topic is shown it runs into the nearest bot
//   lose    stands on a cell without the topic when the floor breaks (on the tutorial level it first follows
//           the arrow, which the round waits for, then steps off)
//   random  pushes the stick any way for a while, lets go, taps anywhere below the top bar
// The shell's menu bot taps tap-to-play before and the result panels after.
#include <cstdint>
#include <optional>
#include <string>

#include "minigames/arcade/common/bot_hand.h"
#include "platform/core/behaviour.h"
#include "platform/math/types.h"

namespace Game1 {

class GameCell;
class GameFlowManager;

class AutoplayBot : public engine::Behaviour {
  public:
    static constexpr float kOnCellDistance = 0.3f;  // from a cell's centre: close enough to stop
    static constexpr float kKnockRadius = 3.0f;     // bots this near the chosen cell are worth a run
    static constexpr float kHuntRadius = 5.0f;      // before the topic is shown

    AutoplayBot(arcade::BotMode mode, uint64_t seed) : mode_(mode), hand_(seed ^ 0xF1002ull) {}

    arcade::BotMode Mode() const { return mode_; }
    engine::Vec2 Stick() const { return stick_; }

    void onUpdate() override;

    std::string stateKey() const override { return "1_Floor_Topic_Bot"; }
    void describeState(engine::StateFields& out) const override;

  private:
    // Where the win and lose bots head this frame, if anywhere.
    std::optional<engine::Vec3> WinTarget(const GameFlowManager& flow) const;
    std::optional<engine::Vec3> LoseTarget(const GameFlowManager& flow) const;
    void PlayAtRandom();
    // Steers toward a ground point (the stick released on arrival).
    void SteerTo(engine::Vec3 target);
    void SetStick(engine::Vec2 axes);

    arcade::BotMode mode_;
    arcade::BotHand hand_;
    engine::Vec2 stick_{0, 0};
    bool stickSent_ = false;
    std::string doing_ = "waiting";
};

}  // namespace Game1
