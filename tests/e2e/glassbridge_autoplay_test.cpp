// The glass bridge played by its autoplay bot in the real executable: from a fresh data folder the win bot,
// which crosses on the path it saw flashed, wins level 1 and the lose bot, which takes the breaking panel,
// loses it; with wins already stored every bot still ends its one level with one result; a recorded level
// replays to the same stored settings; a state dump taken in play shows the match; and from boot the menu
// bot unlocks the game with the stars it has and plays it.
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

::testing::AssertionResult RunLevel(const std::filesystem::path& data, const char* mode, const char* seed,
                                    test::AutoplayRun& out, std::vector<std::string> extra = {}) {
    test::TempDir dir;
    const auto dump = dir.path() / "s.json";
    std::vector<std::string> args = {"--headless", "--offline",   "--scene",      kScene,
                                     "--autoplay", mode,          "--seed",       seed,
                                     "--fixed-dt", "0.02",        "--seconds",    "200",
                                     "--data-dir", data.string(), "--dump-state", dump.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return test::RunForStateDump(args, dump, out.dump);
}

int Results(const test::AutoplayRun& run) {
    return run.Setting("10_Glass_Bridge_Win") + run.Setting("10_Glass_Bridge_Lose");
}

TEST(GlassBridgeAutoplay, FromAFreshDataFolderTheWinBotWinsLevelOneAndTheLoseBotLosesIt) {
    test::TempDir win, lose;
    test::AutoplayRun won, lost;
    ASSERT_TRUE(RunLevel(win.path(), "win", "3", won));
    EXPECT_EQ(won.Setting("10_Glass_Bridge_Win"), 1);
    EXPECT_EQ(won.Setting("10_Glass_Bridge_Lose"), 0);
    EXPECT_EQ(won.Setting("Star"), 1);
    EXPECT_EQ(won.Setting("Cash"), 100);
    ASSERT_TRUE(RunLevel(lose.path(), "lose", "3", lost));
    EXPECT_EQ(lost.Setting("10_Glass_Bridge_Lose"), 1);
    EXPECT_EQ(lost.Setting("10_Glass_Bridge_Win"), 0);
    EXPECT_EQ(lost.Setting("Star"), 0);
}

TEST(GlassBridgeAutoplay, ALaterLevelEndsWithOneResultForEveryBot) {
    for (const char* mode : {"win", "lose", "random"}) {
        test::TempDir data;
        // Left locked in the menu: a run entered with --scene plays its one level, and the random run's
        // monkey, which taps the menu afterwards, cannot enter it again.
        Seed(data.path(), {{"10_Glass_Bridge_Win", 7}});
        test::AutoplayRun run;
        ASSERT_TRUE(RunLevel(data.path(), mode, "5", run)) << mode;
        EXPECT_EQ(Results(run), 7 + 1) << mode << ": one result for the level, on top of the 7 wins";
        if (std::string(mode) == "win") {
            EXPECT_EQ(run.Setting("10_Glass_Bridge_Win"), 8);
        } else if (std::string(mode) == "lose") {
            EXPECT_EQ(run.Setting("10_Glass_Bridge_Lose"), 1);
        }
    }
}

TEST(GlassBridgeAutoplay, TheRandomBotStoresAtMostOneResultOverManySeeds) {
    for (int seed = 1; seed <= test::SeedsToPlay(12); ++seed) {
        test::TempDir data;
        test::AutoplayRun run;
        ASSERT_TRUE(RunLevel(data.path(), "random", std::to_string(seed).c_str(), run)) << "seed " << seed;
        EXPECT_LE(Results(run), 1) << "seed " << seed;
    }
}

TEST(GlassBridgeAutoplay, ARecordedLevelReplaysToTheSameStoredSettings) {
    test::TempDir recorded, replayed, files;
    const auto inputs = files.path() / "inputs.jsonl";
    test::AutoplayRun first, second;
    ASSERT_TRUE(RunLevel(recorded.path(), "win", "9", first, {"--record", inputs.string()}));
    ASSERT_TRUE(std::filesystem::file_size(inputs) > 0);
    // The replay plays the recorded taps; no bot plays along.
    test::TempDir dir;
    const auto dump = dir.path() / "s.json";
    ASSERT_TRUE(test::RunForStateDump({"--headless", "--offline", "--scene", kScene, "--seed", "9",
                                       "--fixed-dt", "0.02", "--seconds", "200", "--input", inputs.string(),
                                       "--data-dir", replayed.path().string(), "--dump-state", dump.string()},
                                      dump, second.dump));
    EXPECT_EQ(first.dump["settings"], second.dump["settings"]);
    EXPECT_EQ(second.Setting("10_Glass_Bridge_Win"), 1);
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
