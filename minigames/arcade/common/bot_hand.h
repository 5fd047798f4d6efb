#pragma once
// How an arcade autoplay bot presses things: through the real input, as a tap naming the object (found on
// screen the way a finger would find it), with a human pause (0.3 to 0.6 seconds of game time unless the game
// sets its own) after each tap, or as a thumb on the joystick. The pauses come from the hand's own generator,
// so a bot never changes the game's random draws.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/random.h"
#include "platform/math/types.h"

namespace arcade {

// The autoplay modes of a run (--autoplay).
enum class BotMode { Win, Lose, Random };

// This run's mode; empty when autoplay is off, or (logged) when the mode is unknown.
std::optional<BotMode> AutoplayMode();
const char* BotModeName(BotMode mode);

class BotHand {
  public:
    static constexpr float kMinPause = 0.3f;
    static constexpr float kMaxPause = 0.6f;
    // The overlay's top bar (level and home control) covers the top of the canvas; random taps stay below it.
    static constexpr float kRandomTapTop = 1700;

    explicit BotHand(uint64_t seed) : random_(seed) {}
    // A hand with its own pause range in seconds (a game of quick taps pauses less).
    BotHand(uint64_t seed, float minPause, float maxPause)
        : random_(seed), minPause_(minPause), maxPause_(maxPause) {}

    // Counts the pause down by `dt`; true when the hand may tap again.
    bool Ready(float dt);
    // Taps the object with this name (or '/'-path) and starts a new pause.
    void Tap(const std::string& objectName);
    // Taps a point drawn from the hand's generator anywhere across the canvas and below `top` (a finger
    // poking at random); no pause starts, and it counts as no tap of an object.
    void TapAtRandomPoint(float top = kRandomTapTop);
    // A fresh pause without a tap (after looking, before acting).
    void Pause();
    // Holds the joystick at `axes` (each -1 .. 1); nothing is sent while it is held there already.
    void Steer(engine::Vec2 axes);
    engine::Vec2 Stick() const { return stick_; }
    // Joystick moves sent so far.
    int Steers() const { return steers_; }

    // The hand's own generator, for the bot's choices.
    engine::RandomGenerator& random() { return random_; }
    int Taps() const { return taps_; }
    const std::string& LastTap() const { return lastTap_; }

  private:
    engine::RandomGenerator random_;
    float minPause_ = kMinPause;
    float maxPause_ = kMaxPause;
    float pause_ = 0;
    int taps_ = 0;
    std::string lastTap_;
    engine::Vec2 stick_{0, 0};
    bool stickSent_ = false;
    int steers_ = 0;
};

}  // namespace arcade
