// The glass bridge played by its autoplay bot in the real executable: a state dump taken in play shows the
// match, and from boot the menu bot unlocks the game with the stars it has and plays it. What every game
// does alike (the win bot crossing on the path it saw flashed, the lose bot taking the breaking panel) is in
// the tables of every_game_autoplay_test.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/settings.h"
#include "tests/e2e/arcade_autoplay_run.h"
#include "tests/support/harness.h"

namespace {

constexpr const char* kScene = "10_Glass_Bridge";

// A data folder holding these stored ints.
void Seed(const std::filesystem::path& data, const std::vector<std::pair<std::string, int>>& values) {
    std::filesystem::create_directories(data);
    auto settings = engine::Settings::open(data / "settings.sqlite3");
    ASSERT_TRUE(settings);
    for (const auto& [key, value] : values) settings->setInt(key, value);
    ASSERT_TRUE(settings->flush());
}

int Results(const test::AutoplayRun& run) {
    return run.Setting("10_Glass_Bridge_Win") + run.Setting("10_Glass_Bridge_Lose");
}

TEST(GlassBridgeAutoplay, AStateDumpInPlayShowsTheMatch) {
    test::TempDir data, dir;
    const auto dump = dir.path() / "s.json";
    test::AutoplayRun run;
    ASSERT_TRUE(test::RunForStateDump(
        {"--headless", "--offline", "--scene", kScene, "--autoplay", "win", "--seed", "3", "--fixed-dt",
         "0.02", "--seconds", "6", "--data-dir", data.path().string(), "--dump-state", dump.string()},
        dump, run.dump));
    const auto& game = run.dump["controllers"][kScene];
    ASSERT_TRUE(game.is_object()) << run.dump["controllers"].dump();
    EXPECT_EQ(game["state"], "Playing");
    EXPECT_EQ(game["level"], 0);
    EXPECT_GE(game["Rows"].get<int>(), 4);
    EXPECT_GT(game["clock"].get<double>(), 0);
    EXPECT_GE(game["CurJumpRow"].get<int>(), 1);
    EXPECT_EQ(game["SafePath"].get<std::string>().size(), game["Rows"].get<size_t>());
    EXPECT_EQ(game["BotsWaiting"].get<int>() + game["BotsCrossing"].get<int>() +
                  game["BotsArrived"].get<int>() + game["BotsDead"].get<int>(),
              5);
}

TEST(GlassBridgeAutoplay, FromBootTheMenuBotUnlocksTheGameWithItsStarsAndPlaysIt) {
    test::TempDir data, dir;
    Seed(data.path(), {{"Star", 5}, {"16_Memorize_IsUnlocked", 1}});
    const auto dump = dir.path() / "s.json";
    test::AutoplayRun run;
    ASSERT_TRUE(test::RunForStateDump({"--headless", "--autoplay", "--seconds", "900", "--seed", "4",
                                       "--data-dir", data.path().string(), "--dump-state", dump.string()},
                                      dump, run.dump));
    EXPECT_EQ(run.Setting("10_Glass_Bridge_IsUnlocked"), 1);
    EXPECT_GE(Results(run), 1);
}

}  // namespace
