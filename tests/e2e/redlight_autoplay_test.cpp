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

std::vector<std::string> RunArgs(const test::TempDir& dir, const char* mode, const char* seed,
                                 const char* seconds, const std::string& dumpName) {
    return {"--headless",   "--offline",
            "--scene",      kScene,
            "--autoplay",   mode,
            "--seed",       seed,
            "--fixed-dt",   "0.02",
            "--seconds",    seconds,
            "--data-dir",   (dir.path() / "data").string(),
            "--dump-state", (dir.path() / dumpName).string()};
}

int Setting(const nlohmann::json& dump, const std::string& key) {
    const auto& s = dump["settings"];
    return s.contains(key) ? s[key]["value"].get<int>() : 0;
}

::testing::AssertionResult Play(const test::TempDir& dir, const char* mode, const char* seed,
                                nlohmann::json& dump, const char* seconds = "200") {
    return test::RunForStateDump(RunArgs(dir, mode, seed, seconds, "s.json"), dir.path() / "s.json", dump);
}

TEST(RedLightAutoplay, TheWinBotWinsLevelOneFromAFreshDataFolder) {
    test::TempDir dir;
    nlohmann::json dump;
    ASSERT_TRUE(Play(dir, "win", "3", dump));
    EXPECT_EQ(Setting(dump, "2_Red_Light_Win"), 1);
    EXPECT_EQ(Setting(dump, "2_Red_Light_Lose"), 0);
    EXPECT_EQ(Setting(dump, "Star"), 1);
    EXPECT_EQ(Setting(dump, "Cash"), 100);
    EXPECT_EQ(Setting(dump, "Game2_Game_Record"), 1);
}

TEST(RedLightAutoplay, TheLoseBotRunsIntoARedLight) {
    test::TempDir dir;
    nlohmann::json dump;
    ASSERT_TRUE(Play(dir, "lose", "3", dump));
    EXPECT_EQ(Setting(dump, "2_Red_Light_Lose"), 1);
    EXPECT_EQ(Setting(dump, "2_Red_Light_Win"), 0);
    EXPECT_EQ(Setting(dump, "Star"), 0);
    EXPECT_EQ(dump["controllers"]["shell"]["GameStateVal"], "MainMenu") << "home after the one level";
}

TEST(RedLightAutoplay, AtALaterLevelEveryBotEndsItsLevelWithOneResult) {
    test::TempDir dir;
    nlohmann::json dump;
    ASSERT_TRUE(Play(dir, "win", "5", dump));
    int results = 1;
    // The record moves the wheel on: these runs meet the paid wheel, then none, then the free one again.
    for (const char* mode : {"win", "lose", "win", "lose"}) {
        ASSERT_TRUE(Play(dir, mode, "6", dump)) << mode;
        ++results;
        EXPECT_EQ(Setting(dump, "2_Red_Light_Win") + Setting(dump, "2_Red_Light_Lose"), results) << mode;
        EXPECT_EQ(Setting(dump, "Game2_Game_Record"), results) << mode;
    }
    EXPECT_EQ(Setting(dump, "2_Red_Light_Win"), 3);
}

// The random mode also lets the monkey tap anywhere (retry and the menu cards included), so a run may play
// several levels; every match that ended stored its one result, and the match record counts them alike.
TEST(RedLightAutoplay, TheRandomBotStoresOneResultForEveryMatchThatEndedOverManySeeds) {
    for (int seed = 1; seed <= 8; ++seed) {
        test::TempDir dir;
        nlohmann::json dump;
        const std::string s = std::to_string(seed);
        ASSERT_TRUE(Play(dir, "random", s.c_str(), dump, "120")) << "seed " << seed;
        const int results = Setting(dump, "2_Red_Light_Win") + Setting(dump, "2_Red_Light_Lose");
        EXPECT_EQ(Setting(dump, "Game2_Game_Record"), results) << "seed " << seed;
    }
}

TEST(RedLightAutoplay, ARecordedRunReplaysToTheSameStoredSettings) {
    test::TempDir dir;
    const auto rec = dir.path() / "inputs.jsonl";
    auto args = RunArgs(dir, "win", "9", "90", "first.json");
    args.insert(args.end(), {"--record", rec.string()});
    nlohmann::json first, second;
    ASSERT_TRUE(test::RunForStateDump(args, dir.path() / "first.json", first));
    ASSERT_FALSE(test::readFile(rec).empty());
    test::TempDir other;
    ASSERT_TRUE(
        test::RunForStateDump({"--headless", "--offline", "--scene", kScene, "--seed", "9", "--fixed-dt",
                               "0.02", "--seconds", "90", "--data-dir", (other.path() / "data").string(),
                               "--input", rec.string(), "--dump-state", (other.path() / "s.json").string()},
                              other.path() / "s.json", second));
    for (const char* key : {"2_Red_Light_Win", "2_Red_Light_Lose", "Star", "Cash", "Game2_Game_Record"})
        EXPECT_EQ(Setting(first, key), Setting(second, key)) << key;
    EXPECT_EQ(Setting(first, "2_Red_Light_Win"), 1);
}

TEST(RedLightAutoplay, ADumpDuringPlayShowsTheMatch) {
    test::TempDir dir;
    nlohmann::json dump;
    ASSERT_TRUE(Play(dir, "win", "3", dump, "14"));
    const auto& match = dump["controllers"][kScene];
    ASSERT_TRUE(match.is_object()) << dump["controllers"].dump();
    EXPECT_EQ(match["startGame"], true);
    EXPECT_TRUE(match["phase"] == "Green" || match["phase"] == "Turning" || match["phase"] == "Red");
    EXPECT_LT(match["timer"].get<double>(), 75.0);
    EXPECT_GT(match["playerZ"].get<double>(), 1.0);
    EXPECT_GT(match["roster"].get<int>(), 0);
    EXPECT_EQ(match["Level"], 0) << "no level won yet";
}

}  // namespace
