#pragma once
// Baby Run entered the way --scene enters it (the main scene, then the mini-game through the shell), on a
// fixed frame time and seed, with helpers that send a figure to lunge and put the runner in a lane.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "minigames/arcade/babyrun/controller.h"
#include "minigames/arcade/babyrun/enemy.h"
#include "minigames/arcade/babyrun/player.h"
#include "tests/support/harness.h"

namespace test {

using RunState = BabyRun_Controller::MyState;
using RunnerState = BabyRun_Player::MyState;
using FigureState = BabyRun_Enemy::MyState;

// Changes made to the scene's controller after the scene is built and before it comes alive.
using BabyRunTweak = std::function<void(BabyRun_Controller&)>;

class BabyRunTest : public ::testing::Test {
  protected:
    // Enters Baby Run with `wins` levels of it already won; `tweak` may change the controller's values first;
    // `autoplay` names the bots' mode ("" for none).
    void Open(int wins = 0, BabyRunTweak tweak = {}, std::string autoplay = {});

    BabyRun_Controller& game() const { return *BabyRun_Controller::MyInstance; }
    BabyRun_Player& runner() const { return *game().Player; }
    BabyRun_Enemy& figure(int lane) const { return *game().Enemies.at(static_cast<size_t>(lane)); }
    // The shell's tap-to-play.
    void Start();
    // Start, then on to Playing, with no lunge due for a long while.
    void StartPlaying();
    bool StepTo(RunState state, double seconds = 60);
    // Holds the joystick at `x` until the runner is in `lane` (false after 3 s), then lets go.
    bool SwipeTo(int lane);
    // The stored result count of the level ("Win" or "Lose").
    int Stored(const char* result) const;

    std::unique_ptr<Harness> h;
};

}  // namespace test
