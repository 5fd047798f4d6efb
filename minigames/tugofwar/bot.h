#pragma once
// The tug of war's autoplay bot (--autoplay). It presses the pull pad through the real input, as a finger
// would, and reads the power bar as the player sees it: where the indicator stands against the green and
// orange zones on screen.
//   win     taps whenever the indicator is in the green or orange zone
//   lose    never taps
//   random  taps at random moments
// The shell's menu bot taps tap-to-play before and the result panels after.
#include <cstdint>
#include <string>

#include "minigames/arcade/common/bot_hand.h"
#include "platform/core/behaviour.h"

namespace Game13 {

class CanvasManager;

class TugOfWar_Bot : public engine::Behaviour {
  public:
    static constexpr const char* kPadName = "PullPad";
    // A quick hand: tug of war is a game of fast taps.
    static constexpr float kMinPause = 0.12f;
    static constexpr float kMaxPause = 0.25f;
    static constexpr float kRandomTapChance = 0.08f;  // per frame, once the hand is ready

    TugOfWar_Bot(arcade::BotMode mode, uint64_t seed)
        : mode_(mode), hand_(seed ^ 0x7A6F13ull, kMinPause, kMaxPause) {}

    arcade::BotMode Mode() const { return mode_; }
    int Taps() const { return hand_.Taps(); }

    // Whether the indicator's centre stands in the green or orange zone on screen.
    static bool IndicatorInZone(const CanvasManager& canvas);

    void onUpdate() override;

    std::string stateKey() const override { return "13_Tug_Of_War_Bot"; }
    void describeState(engine::StateFields& out) const override;

  private:
    arcade::BotMode mode_;
    arcade::BotHand hand_;
};

}  // namespace Game13
