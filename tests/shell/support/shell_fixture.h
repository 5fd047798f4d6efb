#pragma once
// A running shell for scenario tests: the game's build list plus the test mini-game, the main scene loaded
// directly (no splash), and helpers that drive the flow the way the interface does.
#include <gtest/gtest.h>

#include <string>

#include "shell/flow/main_game_controller.h"
#include "shell/progress/data_manager.h"
#include "tests/support/harness.h"
#include "tests/support/test_game.h"

namespace test {

class ShellFixture : public ::testing::Test {
  protected:
    ShellFixture();

    MainGameController& shell() { return *MainGameController::Instance; }
    DataManager& store() { return *DataManager::Instance; }
    const GamePlayData& record() { return *store().GetGamePlayData(kTestGameScene); }

    // Chooses the test mini-game as a menu entry would and waits until its controller is up.
    TestGame_Controller* enterTestGame();
    // Steps until the scene changes are over and a test controller other than `previous` lives (null: none
    // came).
    TestGame_Controller* waitForNewController(const TestGame_Controller* previous);
    // Steps until no scene change is under way.
    void waitForSceneChanges();

    Harness h;
};

}  // namespace test
