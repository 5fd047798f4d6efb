#pragma once
// Memorize's autoplay bot (--autoplay). It plays through the real input, tapping the lamps by name as a
// finger would, with a human pause between taps, and it knows only what a player sees: it watches the lamps
// light up while the sequence is shown (its own taps light them too, and it knows which those are).
//   win     taps back the lamps it saw, in the order it saw them
//   lose    taps a lamp other than the first one shown
//   random  taps any lamp, or any point of the screen below the top bar, in any state of the level
// The shell's menu bot taps tap-to-play before and the result panels after.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "minigames/arcade/common/bot_hand.h"
#include "minigames/arcade/memorize/controller.h"
#include "platform/core/behaviour.h"

class Memorize_Bot : public engine::Behaviour {
  public:
    Memorize_Bot(arcade::BotMode mode, uint64_t seed) : mode_(mode), hand_(seed ^ 0x4E1A7ull) {}

    arcade::BotMode Mode() const { return mode_; }
    int Taps() const { return hand_.Taps(); }
    // The lamps seen lighting up in the sequence now shown (lamp numbers, in order).
    const std::vector<int>& Seen() const { return seen_; }

    void onUpdate() override;

    std::string stateKey() const override { return "16_Memorize_Bot"; }
    void describeState(engine::StateFields& out) const override;

  private:
    using State = Memorize_Controller::MyState;
    static constexpr int kOwnTapFrames = 3;  // frames within which the bot's own tap lights its lamp

    // Notes every lamp that lit up since the last frame and was not lit by the bot's own tap.
    void Watch(const Memorize_Controller& game);
    void Answer();
    void PlayAtRandom();
    void TapLamp(int val);

    arcade::BotMode mode_;
    arcade::BotHand hand_;
    std::array<float, Memorize_Controller::kLampCount> lastPress_{};  // each lamp's press left, last frame
    std::array<bool, Memorize_Controller::kLampCount> ownTap_{};      // a tap of ours will light this lamp
    int ownTapFrames_ = 0;
    std::vector<int> seen_;
    size_t answered_ = 0;  // lamps of `seen_` tapped back
    bool answering_ = false;
    State lastState_ = State::Waiting;
};
