#pragma once
// The tug of war entered the way --scene enters it (the main scene, then the mini-game through the shell),
// on a fixed frame time and seed, with helpers that play it through the real presses.
#include <gtest/gtest.h>

#include <memory>

#include "minigames/tugofwar/canvas_manager.h"
#include "minigames/tugofwar/pull_control.h"
#include "tests/support/harness.h"

namespace test {

using Match = Game13::pullControl::MatchState;

struct TugOfWarOptions {
    int wins = 0;
    double frameTime = 1.0 / 60.0;
    const char* autoplay = "";
};

// A harness with the tug of war entered. Null (with a test failure) when the level does not come up.
std::unique_ptr<Harness> OpenTugOfWar(const TugOfWarOptions& options = {});

class TugOfWarTest : public ::testing::Test {
  protected:
    void Open(const TugOfWarOptions& options = {});

    Game13::pullControl& game() const { return *Game13::pullControl::MyInstance; }
    Game13::CanvasManager& canvas() const { return *Game13::CanvasManager::Instance; }
    // The shell's tap-to-play, through a real press on it.
    void Start();
    // How far the group has moved toward the player's side since the start.
    float Offset() const;
    // A press on the pull pad, as a finger would.
    void TapPad();
    // Presses the pull pad and keeps it held for `seconds`, without stepping.
    void HoldPad(double seconds);
    // Moves the group by `distance` toward the player's side (negative: toward the computer's), a small
    // step a frame, as pulls would.
    void Drag(float distance);
    bool StepTo(Match state, double seconds = 30);
    // Stops the sweep and puts the indicator's centre at `x` along the bar.
    void PlaceIndicator(float x);

    std::unique_ptr<Harness> h;
    engine::Vec3 start_{0, 0, 0};
};

}  // namespace test
