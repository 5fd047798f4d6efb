#pragma once
// Imposter entered the way --scene enters it (the main scene, then the mini-game through the shell), on a
// fixed frame time and seed, with helpers that stand figures where a case needs them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "minigames/arcade/imposter/controller.h"
#include "minigames/arcade/imposter/enemy.h"
#include "minigames/arcade/imposter/player.h"
#include "platform/math/types.h"
#include "tests/support/harness.h"

namespace test {

using LevelState = Imposter_Controller::MyState;
using FigureState = Imposter_Character::MyState;

// Changes made to the scene's controller after the scene is built and before it comes alive.
using ImposterTweak = std::function<void(Imposter_Controller&)>;

class ImposterTest : public ::testing::Test {
  protected:
    // Enters Imposter with `wins` levels of it already won; `tweak` may change the controller's values first;
    // `autoplay` names the bots' mode ("" for none).
    void Open(int wins = 0, ImposterTweak tweak = {}, std::string autoplay = {});

    Imposter_Controller& game() const { return *Imposter_Controller::MyInstance; }
    Imposter_Player& player() const { return *game().Player; }
    Imposter_Enemy& enemy(int index) const { return *game().Enemies.at(static_cast<size_t>(index)); }
    // The shell's tap-to-play, and the frame after it.
    void Start();
    // Steps until the level reaches `state` (false after `seconds` of game time).
    bool StepTo(LevelState state, double seconds = 90);

    // Holds every figure of the crowd still, far from the player and facing away from everyone.
    void ParkCrowd();
    // Holds figure `index` still at (x, z), facing `yaw` degrees (0: +z).
    void Stand(Imposter_Enemy& figure, float x, float z, float yaw);
    // The player at (x, z), facing `yaw`, the stick let go.
    void StandPlayer(float x, float z, float yaw);
    // The stored result count of the level ("Win" or "Lose").
    int Stored(const char* result) const;

    std::unique_ptr<Harness> h;
};

}  // namespace test
