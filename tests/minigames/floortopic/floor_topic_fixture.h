#pragma once
// The floor game entered the way --scene enters it (the main scene, then the mini-game through the shell),
// on a fixed frame time and seed, with helpers to reach its states, steer the player and place figures.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "minigames/floortopic/bot.h"
#include "minigames/floortopic/bots_manager.h"
#include "minigames/floortopic/floor_manager.h"
#include "minigames/floortopic/game_cell.h"
#include "minigames/floortopic/game_flow_manager.h"
#include "minigames/floortopic/player.h"
#include "minigames/floortopic/player_manager.h"
#include "tests/support/harness.h"

namespace engine {
class Scene;
}

namespace test {

using Flow = Game1::GameFlowManager::STATE;

// Changes made to the scene after it is built and before it comes alive.
using FloorTopicTweak = std::function<void(engine::Scene&)>;

// The design of the level the scene will play, for a tweak to change.
Game1::ConfigLevelDesign::Data& DesignOf(engine::Scene& scene, int level);
Game1::GameFlowManager& FlowOf(engine::Scene& scene);

class FloorTopicTest : public ::testing::Test {
  protected:
    // Enters the floor game with `wins` levels of it already won; `tweak` may change the scene first;
    // `autoplay` names the bots' mode ("" for none).
    void Open(int wins = 0, FloorTopicTweak tweak = {}, std::string autoplay = {});

    Game1::GameFlowManager& flow() const { return *Game1::GameFlowManager::MyInstance; }
    Game1::FloorManager& floor() const { return *Game1::FloorManager::Instance; }
    Game1::Player& player() const { return *flow().Player; }
    Game1::Bot& bot(int index) const { return *flow().ListBotControllers.at(static_cast<size_t>(index)); }
    Game1::GameCell& cell(int index) const { return *floor().CellAt(index); }
    // The shell's tap-to-play.
    void Start();
    // Steps until the flow reaches `state` (false after `seconds` of game time).
    bool StepTo(Flow state, double seconds = 60);
    // Puts a figure's object at a ground point (x, z) at the floor's standing height.
    static void Place(Game1::Human& figure, float x, float z);
    // The stored int setting.
    int Setting(const std::string& key) const;

    std::unique_ptr<Harness> h;
};

}  // namespace test
