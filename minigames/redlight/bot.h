#pragma once
// The autoplay bot of red light, green light (--autoplay). It plays through the real input: it taps the
// wheel's and the skill's buttons by name, presses and releases the hold area, and steers with the stick;
// it judges the light as a player does, from the doll's head (turned away or not) and the finish line's
// colour, and the green bar's progress. Its choices come from its own generator.
//   win     spins a free wheel (skips a paid one), uses its skill at once; holds while the light is green
//           and the head looks away, lets go the moment the head starts to turn or the bar is nearly full,
//           and steers back to the middle of the field
//   lose    skips the wheel and keeps holding, red light or not
//   random  taps the wheel's buttons, holds, lets go and steers at random
// The shell's menu bot taps tap-to-play before and the result panels after.
#include <cstdint>
#include <string>

#include "minigames/arcade/common/bot_hand.h"
#include "platform/core/behaviour.h"

namespace Game2 {

class Velor_Game_CanvasManager;

class RedLight_Bot : public engine::Behaviour {
  public:
    RedLight_Bot(arcade::BotMode mode, uint64_t seed) : mode_(mode), hand_(seed ^ 0x2ED1ull) {}

    arcade::BotMode Mode() const { return mode_; }
    bool Holding() const { return holding_; }
    int Presses() const { return presses_; }

    // What a player reads from the screen: the light is green (the head looks away, the line is green).
    static bool LooksGreen();
    // The green bar's share of a full green phase, 0 .. 1.
    static float GreenBarShare();

    void onUpdate() override;

    std::string stateKey() const override { return "2_Red_Light_Bot"; }
    void describeState(engine::StateFields& out) const override;

  private:
    void BeforePlay(const Velor_Game_CanvasManager& game);
    void Play(const Velor_Game_CanvasManager& game);
    void Press();
    void Release();
    void Steer(float h);
    bool TapIfShown(const char* objectName);

    arcade::BotMode mode_;
    arcade::BotHand hand_;
    bool holding_ = false;
    int presses_ = 0;
    float steering_ = 0;
};

}  // namespace Game2
