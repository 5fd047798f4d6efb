// Red light, green light played by its autoplay bot in the real executable: level after level on one data
// folder every bot still ends its level with one result as the wheel moves on, and a dump taken during play
// shows the match. What every game does alike is in the tables of every_game_autoplay_test.cpp.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/arcade_autoplay_run.h"
#include "tests/support/harness.h"

namespace {

constexpr const char* kScene = "2_Red_Light";

::testing::AssertionResult Play(const test::TempDir& dir, const char* mode, const char* seed,
                                test::AutoplayRun& run, const char* seconds = "200") {
    return test::PlayFixedStep(kScene, dir.path(), mode, seed, run, seconds);
}

TEST(RedLightAutoplay, AtALaterLevelEveryBotEndsItsLevelWithOneResult) {
    test::TempDir dir;
    test::AutoplayRun run;
    ASSERT_TRUE(Play(dir, "win", "5", run));
    int results = 1;
    // The record moves the wheel on: these runs meet the paid wheel, then none, then the free one again.
    for (const char* mode : {"win", "lose", "win", "lose"}) {
        ASSERT_TRUE(Play(dir, mode, "6", run)) << mode;
        ++results;
        EXPECT_EQ(run.Setting("2_Red_Light_Win") + run.Setting("2_Red_Light_Lose"), results) << mode;
        EXPECT_EQ(run.Setting("Game2_Game_Record"), results) << mode;
    }
    EXPECT_EQ(run.Setting("2_Red_Light_Win"), 3);
}

TEST(RedLightAutoplay, ADumpDuringPlayShowsTheMatch) {
    test::TempDir dir;
    test::AutoplayRun run;
    ASSERT_TRUE(Play(dir, "win", "3", run, "14"));
    const auto& match = run.dump["controllers"][kScene];
    ASSERT_TRUE(match.is_object()) << run.dump["controllers"].dump();
    EXPECT_EQ(match["startGame"], true);
    EXPECT_TRUE(match["state"] == "Green" || match["state"] == "Turning" || match["state"] == "Red");
    EXPECT_LT(match["clock"].get<double>(), 75.0);
    EXPECT_GT(match["playerZ"].get<double>(), 1.0);
    EXPECT_GT(match["roster"].get<int>(), 0);
    EXPECT_EQ(match["level"], 0) << "no level won yet";
}

}  // namespace
