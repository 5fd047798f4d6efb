#pragma once
// Match Two's autoplay bot (--autoplay). It plays through the real input, tapping the cells by name as a
// finger would, with a human pause between taps, and it knows only what a player sees: which lids are shut
// and the pictures under the lids that are open.
//   win     remembers every picture while the lids are open for the countdown, then opens pairs it knows
//   lose    opens two different pictures at a time until the clock runs out
//   random  taps any cell, in any state of the level
// The shell's menu bot taps tap-to-play before and the result panels after.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "minigames/arcade/common/bot_hand.h"
#include "platform/core/behaviour.h"

namespace engine {
class Texture;
}
class MatchTwo_Controller;
class MatchTwo_Item;

class MatchTwo_Bot : public engine::Behaviour {
  public:
    MatchTwo_Bot(arcade::BotMode mode, uint64_t seed) : mode_(mode), hand_(seed ^ 0x3A7C2ull) {}

    arcade::BotMode Mode() const { return mode_; }
    int Taps() const { return hand_.Taps(); }
    // Cells whose picture the bot has seen.
    int Remembered() const { return static_cast<int>(seen_.size()); }

    void onUpdate() override;

    std::string stateKey() const override { return "14_Match_Two_Bot"; }
    void describeState(engine::StateFields& out) const override;

  private:
    using Picture = const engine::Texture*;

    // Remembers the picture of every cell whose lid is open.
    void Look(const MatchTwo_Controller& game);
    // Picks the next cell to tap (-1: none now) for the win or lose mode.
    int PickFirst(const MatchTwo_Controller& game, bool samePicture) const;
    int PickSecond(const MatchTwo_Controller& game, int first, bool samePicture) const;
    void PlayPairs(const MatchTwo_Controller& game, bool samePicture);
    void PlayAtRandom(const MatchTwo_Controller& game);
    void Tap(int cell);

    bool Known(int cell) const { return seen_.count(cell) != 0; }
    bool Shut(const MatchTwo_Controller& game, int cell) const;

    arcade::BotMode mode_;
    arcade::BotHand hand_;
    std::unordered_map<int, Picture> seen_;
    int first_ = -1;  // the cell opened as the first of the current attempt
};
