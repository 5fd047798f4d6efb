// Red light, green light played by its autoplay bot in the real executable: from a fresh data folder the win
// bot wins level 1 and the lose bot loses it; with wins already stored every bot still ends its level with
// exactly one result; random play over many seeds stores one result for every match that ended; a recorded
// run replays to the same stored settings; a dump taken during play shows the match.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/e2e/arcade_autoplay_run.h"
#include "tests/support/harness.h"

namespace {

constexpr const char* kScene = "2_Red_Light";

::testing::AssertionResult Play(const test::TempDir& dir, const char* mode, const char* seed,
                                test::AutoplayRun& run, const char* seconds = "200") {
    return test::PlayFixedStep(kScene, dir.path(), mode, seed, run, seconds);
}

TEST(RedLightAutoplay, TheWinBotWinsLevelOneFromAFreshDataFolder) {
    test::TempDir dir;
    test::AutoplayRun run;
    ASSERT_TRUE(Play(dir, "win", "3", run));
    EXPECT_EQ(run.Setting("2_Red_Light_Win"), 1);
    EXPECT_EQ(run.Setting("2_Red_Light_Lose"), 0);
    EXPECT_EQ(run.Setting("Star"), 1);
    EXPECT_EQ(run.Setting("Cash"), 100);
    EXPECT_EQ(run.Setting("Game2_Game_Record"), 1);
}

TEST(RedLightAutoplay, TheLoseBotRunsIntoARedLight) {
    test::TempDir dir;
    test::AutoplayRun run;
    ASSERT_TRUE(Play(dir, "lose", "3", run));
    EXPECT_EQ(run.Setting("2_Red_Light_Lose"), 1);
    EXPECT_EQ(run.Setting("2_Red_Light_Win"), 0);
    EXPECT_EQ(run.Setting("Star"), 0);
    EXPECT_EQ(run.dump["controllers"]["shell"]["GameStateVal"], "MainMenu") << "home after the one level";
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

// The random mode also lets the monkey tap anywhere (retry and the menu cards included), so a run may play
// several levels; every match that ended stored its one result, and the match record counts them alike.
TEST(RedLightAutoplay, TheRandomBotStoresOneResultForEveryMatchThatEndedOverManySeeds) {
    for (int seed = 1; seed <= test::SeedsToPlay(8); ++seed) {
        test::TempDir dir;
        test::AutoplayRun run;
        const std::string s = std::to_string(seed);
        ASSERT_TRUE(Play(dir, "random", s.c_str(), run, "120")) << "seed " << seed;
        const int results = run.Setting("2_Red_Light_Win") + run.Setting("2_Red_Light_Lose");
        EXPECT_EQ(run.Setting("Game2_Game_Record"), results) << "seed " << seed;
    }
}

TEST(RedLightAutoplay, ARecordedRunReplaysToTheSameStoredSettings) {
    test::TempDir dir;
    const auto rec = dir.path() / "inputs.jsonl";
    auto args = test::FixedStepArgs(kScene, dir.path(), "win", "9", "90");
    args.insert(args.end(), {"--record", rec.string()});
    test::AutoplayRun first, second;
    ASSERT_TRUE(test::RunForStateDump(args, dir.path() / "s.json", first.dump));
    ASSERT_FALSE(test::readFile(rec).empty());
    test::TempDir other;
    ASSERT_TRUE(
        test::RunForStateDump({"--headless", "--offline", "--scene", kScene, "--seed", "9", "--fixed-dt",
                               "0.02", "--seconds", "90", "--data-dir", (other.path() / "data").string(),
                               "--input", rec.string(), "--dump-state", (other.path() / "s.json").string()},
                              other.path() / "s.json", second.dump));
    for (const char* key : {"2_Red_Light_Win", "2_Red_Light_Lose", "Star", "Cash", "Game2_Game_Record"})
        EXPECT_EQ(first.Setting(key), second.Setting(key)) << key;
    EXPECT_EQ(first.Setting("2_Red_Light_Win"), 1);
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
