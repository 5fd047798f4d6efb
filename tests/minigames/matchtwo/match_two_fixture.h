#pragma once
// Match Two entered the way --scene enters it (the main scene, then the mini-game through the shell), on a
// fixed frame time and seed, with helpers that play it through the real taps.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "minigames/arcade/matchtwo/controller.h"
#include "minigames/arcade/matchtwo/item.h"
#include "tests/support/harness.h"

namespace test {

using CellState = MatchTwo_Item::MyState;
using GameState_ = MatchTwo_Controller::MyState;

// A harness with Match Two entered, `wins` levels of it already won. Null (with a test failure) when the
// level does not come up.
std::unique_ptr<Harness> OpenMatchTwo(int wins = 0);

class MatchTwoTest : public ::testing::Test {
  protected:
    void Open(int wins = 0);

    MatchTwo_Controller& game() const { return *MatchTwo_Controller::MyInstance; }
    MatchTwo_Item& cell(int index) const { return *game().CellAt(index); }
    // The shell's tap-to-play.
    void Start();
    // Steps until the level reaches `state` (false after 90 s of game time).
    bool StepTo(GameState_ state);
    // Start, then on to Playing with every lid shut.
    void StartPlaying();
    // Taps the cell through the input, as a finger on it.
    void TapCell(int index);
    // Taps and waits until the cell has finished opening (it is judged then).
    void OpenCell(int index);
    // Steps until no lid is swinging.
    void WaitForLids();
    // Two cells with different pictures, and a third with the first one's picture.
    struct Trio {
        int a, b, c;
    };
    Trio FindTrio() const;

    std::unique_ptr<Harness> h;
};

}  // namespace test
