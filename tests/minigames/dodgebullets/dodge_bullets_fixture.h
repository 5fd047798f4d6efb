#pragma once
// Dodge Bullets entered the way --scene enters it (the main scene, then the mini-game through the shell), on
// a fixed frame time and seed, with helpers that start the level and aim balls at the figures.
#include <gtest/gtest.h>

#include <memory>

#include "minigames/arcade/dodgebullets/controller.h"
#include "tests/support/harness.h"

namespace test {

using DodgeState = Dodge_Bullets_Controller::MyState;
using FigureState = Dodge_Bullets_Character::MyState;

// A harness with Dodge Bullets entered, `wins` levels of it already won. Null (with a test failure) when
// the level does not come up.
std::unique_ptr<Harness> OpenDodgeBullets(int wins = 0, double frameTime = 1.0 / 60.0);

class DodgeBulletsTest : public ::testing::Test {
  protected:
    void Open(int wins = 0, double frameTime = 1.0 / 60.0);

    Dodge_Bullets_Controller& game() const { return *Dodge_Bullets_Controller::MyInstance; }
    Dodge_Bullets_CannonController& cannons() const { return *game().DodgeBulletsCannonController; }
    Dodge_Bullets_Player& player() const { return *game().Player; }
    Dodge_Bullets_Enemy& enemy(int i) const { return *game().Enemies[static_cast<size_t>(i)]; }
    // The shell's tap-to-play.
    void Start();
    // Steps until the level reaches `state` (false after 90 s of game time).
    bool StepTo(DodgeState state);
    // Start, then on to the first frame of play; with `quiet` no cannon comes (no spot is free).
    void StartPlaying(bool quiet = true);
    // A ball from the pool fired from `from` toward `to` (at the height of a figure's chest).
    Dodge_Bullets_CannonBall& FireAt(engine::Vec3 from, engine::Vec3 to);

    std::unique_ptr<Harness> h;
};

}  // namespace test
