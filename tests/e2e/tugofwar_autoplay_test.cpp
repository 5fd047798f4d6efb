// The tug of war played by its autoplay bots in the real executable: a dump taken during play shows the pull,
// and from boot the menu bot reaches the game and plays it. What every game does alike is in the tables of
// every_game_autoplay_test.cpp.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/arcade_autoplay_run.h"
#include "tests/support/harness.h"

namespace {

constexpr const char* kScene = "13_Tug_Of_War";

// A run on `data` (kept between runs), with its state dump.
::testing::AssertionResult RunOn(const std::filesystem::path& data, std::vector<std::string> args,
                                 test::AutoplayRun& run) {
    test::TempDir out;
    const auto file = out.path() / "s.json";
    args.insert(args.end(), {"--headless", "--offline", "--fixed-dt", "0.02", "--data-dir", data.string(),
                             "--dump-state", file.string()});
    return test::RunForStateDump(args, file, run.dump);
}

TEST(TugOfWarAutoplay, TheStateDumpShowsTheMatchWhilePlaying) {
    test::TempDir dir;
    test::AutoplayRun run;
    ASSERT_TRUE(
        RunOn(dir.path(), {"--scene", kScene, "--autoplay", "win", "--seed", "2", "--seconds", "10"}, run));
    const auto& game = run.dump["controllers"][kScene];
    EXPECT_EQ(game["state"], "Pulling");
    EXPECT_EQ(game["level"], 0);
    EXPECT_GT(game["Taps"].get<int>(), 0);
    EXPECT_EQ(game["BonusTaps"], game["Taps"]) << "the win bot taps only in a zone";
    EXPECT_LT(game["clock"].get<double>(), 30);
    EXPECT_EQ(run.dump["controllers"]["13_Tug_Of_War_Bot"]["mode"], "win");
}

TEST(TugOfWarAutoplay, FromBootTheMenuBotReachesTheTugOfWarAndPlaysIt) {
    test::TempDir data;
    test::AutoplayRun run;
    ASSERT_TRUE(RunOn(data.path(), {"--autoplay", "--seed", "4", "--seconds", "300"}, run));
    EXPECT_GE(run.Setting("13_Tug_Of_War_Win") + run.Setting("13_Tug_Of_War_Lose"), 1);
    EXPECT_EQ(run.Setting("13_Tug_Of_War_IsUnlocked"), 1);
}

}  // namespace
