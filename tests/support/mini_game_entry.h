#pragma once
// A mini-game entered the way --scene enters it (the main scene, then the game through the shell), for the
// games' test fixtures: a fresh harness on the real build list, its stored wins, an optional scene builder of
// the test's own, and the game's sign that it is up.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tests/support/harness.h"

namespace engine {
class Scene;
}

namespace test {

struct MiniGameEntry {
    std::string scene{};
    std::optional<int> wins{};  // levels of it already won, stored as "<scene>_Win" when set
    std::string autoplay{};     // the bots' mode ("" for none)
    double frameTime = 1.0 / 60.0;
    std::function<void(engine::Scene&)> build{};  // builds the scene instead of its own builder, when set
    std::function<void(Harness&)> prepare{};      // runs before the game is entered (settings, backends)
    std::function<bool()> ready{};  // the game's own sign that it is up (none: the shell's only)
};

// Makes `h` a fresh harness (the old one gone first: one engine at a time) and enters the game; fails when
// the run cannot begin, or when the game, the shell's controller or the end of the scene change are not all
// there within 10 s of game time.
::testing::AssertionResult EnterMiniGame(std::unique_ptr<Harness>& h, const MiniGameEntry& entry);

}  // namespace test
