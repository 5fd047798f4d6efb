#pragma once
// The glass bridge's autoplay bot (--autoplay). It plays through the real input, tapping panels by name as a
// finger would, with a human pause between taps, and knows only what a player sees: it watches the safe
// path light up green while it is shown, and sees whether the figure stands ready to jump.
//   win     taps the safe panel of each row it saw lit, then the finish
//   lose    taps the panel of the first row that was not lit (the one that breaks)
//   random  taps any panel, the finish, the skill button, a wheel's spin buttons or any point below the top
//           bar, in any state of the level until it is decided
// The shell's menu bot taps tap-to-play before and the result panels after.
#include <cstdint>
#include <map>
#include <string>

#include "minigames/arcade/common/bot_hand.h"
#include "platform/core/behaviour.h"

namespace Game10 {

class GlassBridgeBot : public engine::Behaviour {
  public:
    GlassBridgeBot(arcade::BotMode mode, uint64_t seed) : mode_(mode), hand_(seed ^ 0x6B1A55ull) {}

    arcade::BotMode Mode() const { return mode_; }
    int Taps() const { return hand_.Taps(); }
    // The safe side seen for each row (true: right).
    const std::map<int, bool>& Seen() const { return seen_; }

    void onUpdate() override;

    std::string stateKey() const override { return "10_Glass_Bridge_Bot"; }
    void describeState(engine::StateFields& out) const override;

    static std::string PanelName(int row, bool right);

  private:
    void Watch();
    void Cross();
    void PlayAtRandom();

    arcade::BotMode mode_;
    arcade::BotHand hand_;
    std::map<int, bool> seen_;
    bool waiting_ = true;  // a fresh pause is due before the next tap
};

}  // namespace Game10
