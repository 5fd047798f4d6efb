// Dodge Bullets played by its autoplay bot in the real executable, offline, from a fresh data folder: the win
// bot dodges every line of fire and outlives the clock, the lose bot walks into one; a later level still
// ends with exactly one result; the random bot never stores more than one; a recorded level replays to the
// same stored settings.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/arcade_autoplay_run.h"
#include "tests/support/harness.h"

namespace {

constexpr const char* kScene = "15_Dodge_Bullets";

::testing::AssertionResult Play(const std::filesystem::path& data, const char* mode, const std::string& seed,
                                test::AutoplayRun& out, std::vector<std::string> extra = {}) {
    const auto dump = data / "s.json";
    std::vector<std::string> args{"--headless",   "--offline",
                                  "--scene",      kScene,
                                  "--autoplay",   mode,
                                  "--seed",       seed,
                                  "--fixed-dt",   "0.02",
                                  "--seconds",    "200",
                                  "--data-dir",   (data / "data").string(),
                                  "--dump-state", dump.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return test::RunForStateDump(args, dump, out.dump);
}

TEST(DodgeBulletsAutoplay, TheWinBotWinsLevelOneOnceAtEverySeed) {
    for (const char* seed : {"1", "2", "3", "4"}) {
        SCOPED_TRACE(seed);
        test::TempDir dir;
        test::AutoplayRun run;
        ASSERT_TRUE(Play(dir.path(), "win", seed, run));
        EXPECT_EQ(run.Setting("15_Dodge_Bullets_Win"), 1);
        EXPECT_EQ(run.Setting("15_Dodge_Bullets_Lose"), 0);
        EXPECT_EQ(run.Setting("Star"), 1);
        EXPECT_EQ(run.Setting("Cash"), 100);
        EXPECT_EQ(run.dump["controllers"]["shell"]["GameStateVal"], "MainMenu") << "home after the one level";
    }
}

TEST(DodgeBulletsAutoplay, TheLoseBotWalksIntoALineOfFire) {
    test::TempDir dir;
    test::AutoplayRun run;
    ASSERT_TRUE(Play(dir.path(), "lose", "3", run));
    EXPECT_EQ(run.Setting("15_Dodge_Bullets_Lose"), 1);
    EXPECT_EQ(run.Setting("15_Dodge_Bullets_Win"), 0);
    EXPECT_EQ(run.Setting("Star"), 0);
}

TEST(DodgeBulletsAutoplay, ALaterLevelEndsWithExactlyOneResultForEveryBot) {
    for (const char* mode : {"win", "lose"}) {
        SCOPED_TRACE(mode);
        test::TempDir dir;
        test::AutoplayRun first, second;
        ASSERT_TRUE(Play(dir.path(), "win", "5", first));
        ASSERT_EQ(first.Setting("15_Dodge_Bullets_Win"), 1);
        ASSERT_TRUE(Play(dir.path(), mode, "6", second));
        const int results = second.Setting("15_Dodge_Bullets_Win") + second.Setting("15_Dodge_Bullets_Lose");
        EXPECT_EQ(results, 2) << "level 2: one more result";
    }
}

// The random bot taps anything, retry and next included, so it may play several levels: each stores at most
// one result.
TEST(DodgeBulletsAutoplay, TheRandomBotStoresAtMostOneResultPerLevelAtAnySeed) {
    for (int seed = 1; seed <= test::SeedsToPlay(8); ++seed) {
        SCOPED_TRACE(seed);
        EXPECT_TRUE(test::RandomRunStoresAtMostOneResultPerLevel(kScene, seed));
    }
}

TEST(DodgeBulletsAutoplay, ARecordedLevelReplaysToTheSameStoredSettings) {
    test::TempDir dir;
    const auto inputs = dir.path() / "inputs.jsonl";
    test::AutoplayRun recorded, replayed;
    ASSERT_TRUE(Play(dir.path() / "a", "win", "9", recorded, {"--record", inputs.string()}));
    ASSERT_FALSE(test::readFile(inputs).empty());
    const auto dump = dir.path() / "b" / "s.json";
    ASSERT_TRUE(
        test::RunForStateDump({"--headless", "--offline", "--scene", kScene, "--seed", "9", "--fixed-dt",
                               "0.02", "--seconds", "200", "--data-dir", (dir.path() / "b" / "data").string(),
                               "--input", inputs.string(), "--dump-state", dump.string()},
                              dump, replayed.dump));
    auto settings = [](const test::AutoplayRun& run) {
        auto s = run.dump["settings"];
        s.erase("UserID");  // made anew for each data folder
        return s;
    };
    EXPECT_EQ(settings(recorded), settings(replayed));
    EXPECT_EQ(replayed.Setting("15_Dodge_Bullets_Win"), 1);
}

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
    EXPECT_EQ(game["MyStateVal"], "Playing");
    EXPECT_EQ(game["Level"], 0);
    EXPECT_EQ(game["TimePlay"], 20.0);
    EXPECT_LT(game["counter"].get<double>(), 20.0);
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
