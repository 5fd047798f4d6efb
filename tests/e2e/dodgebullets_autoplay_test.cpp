// Dodge Bullets played by its autoplay bot in the real executable: a dump taken during play shows the level,
// and from boot the menu bot reaches the game and plays it. What every game does alike (the win bot dodging
// every line of fire, the lose bot walking into one) is in the tables of every_game_autoplay_test.cpp.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/e2e/arcade_autoplay_run.h"
#include "tests/support/harness.h"

namespace {

constexpr const char* kScene = "15_Dodge_Bullets";

// What a tester reads in a dump taken during play.
TEST(DodgeBulletsAutoplay, ADumpDuringPlayShowsTheLevel) {
    test::TempDir dir;
    const auto dump = dir.path() / "s.json";
    nlohmann::json state;
    ASSERT_TRUE(test::RunForStateDump({"--headless", "--offline", "--scene", kScene, "--autoplay", "win",
                                       "--seed", "2", "--fixed-dt", "0.02", "--seconds", "12", "--data-dir",
                                       (dir.path() / "data").string(), "--dump-state", dump.string()},
                                      dump, state));
    const auto& game = state["controllers"][kScene];
    EXPECT_EQ(game["state"], "Playing");
    EXPECT_EQ(game["level"], 0);
    EXPECT_EQ(game["TimePlay"], 20.0);
    EXPECT_LT(game["clock"].get<double>(), 20.0);
    EXPECT_EQ(game["PlayerDead"], false);
    EXPECT_TRUE(game.contains("EnemiesLeft"));
    EXPECT_TRUE(game.contains("Cannons"));
}

// From boot, as a player would: the menu bot picks the game's card from the menu and plays it.
TEST(DodgeBulletsAutoplay, FromBootTheMenuBotReachesTheGameAndPlaysIt) {
    test::TempDir dir;
    const auto dump = dir.path() / "s.json";
    nlohmann::json state;
    ASSERT_TRUE(
        // The menu bot plays two levels of each game before it in the menu (red light's take a minute each).
        test::RunForStateDump({"--headless", "--autoplay", "--seconds", "300", "--seed", "4", "--data-dir",
                               (dir.path() / "data").string(), "--dump-state", dump.string()},
                              dump, state));
    const test::AutoplayRun run{state};
    EXPECT_GE(run.Setting("15_Dodge_Bullets_Win") + run.Setting("15_Dodge_Bullets_Lose"), 1);
    EXPECT_EQ(run.Setting("15_Dodge_Bullets_IsUnlocked"), 1);
}

}  // namespace
