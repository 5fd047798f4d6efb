#pragma once
// Red light, green light entered the way --scene enters it (the main scene, then the mini-game through the
// shell), on a fixed frame time and seed, with helpers that play it through the real hold and read what the
// match shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "minigames/redlight/canvas_manager.h"
#include "minigames/redlight/detector.h"
#include "minigames/redlight/game_manager.h"
#include "minigames/redlight/player.h"
#include "minigames/redlight/skill_manager.h"
#include "tests/support/harness.h"

namespace test {

// Changes made to the scene after it is built and before it comes alive.
using RedLightTweak = std::function<void(engine::Scene&)>;

class RedLightTest : public ::testing::Test {
  protected:
    // Enters the game; `prepare` may store values first (a skill, a record, stars).
    void Open(RedLightTweak tweak = {}, std::function<void(engine::Settings&)> prepare = {});

    Game2::Velor_Game_CanvasManager& game() const { return *Game2::Velor_Game_CanvasManager::MyInstance; }
    Game2::Detector& doll() const { return *Game2::Detector::Instance; }
    Game2::GameManager& field() const { return *Game2::GameManager::Instance; }
    Game2::Player& player() const { return *Game2::Player::Instance; }
    Game2::SkillManager& skills() const { return *Game2::SkillManager::Instance; }
    Game2::Detector::Phase Phase() const { return doll().CurrentPhase(); }

    // Closes an offered wheel and taps to play; steps until the match runs.
    void Start();
    bool StepToPhase(Game2::Detector::Phase phase, double maxSeconds = 30);
    // The hold, through the input as a finger on the hold area.
    void Press();
    void Release();
    int Setting(const std::string& key) const;

    std::unique_ptr<Harness> h;
};

}  // namespace test
