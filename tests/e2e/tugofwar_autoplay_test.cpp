// The tug of war played by its autoplay bot in the real executable: the win bot wins and the lose bot loses
// from a fresh data folder, both still end a later level with exactly one result, random play over many
// seeds never stores more than one, and a recorded run replays to the same stored settings.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "platform/storage/settings.h"
#include "tests/e2e/arcade_autoplay_run.h"
#include "tests/support/harness.h"

namespace {

constexpr const char* kScene = "13_Tug_Of_War";

::testing::AssertionResult RunTugOfWar(const char* mode, const char* seed, test::AutoplayRun& out) {
    return test::RunAutoplay(kScene, mode, seed, "200", out);
}

// A run on `data` (kept between runs), with its state dump.
::testing::AssertionResult RunOn(const std::filesystem::path& data, std::vector<std::string> args,
                                 test::AutoplayRun& run) {
    test::TempDir out;
    const auto file = out.path() / "s.json";
    args.insert(args.end(), {"--headless", "--offline", "--fixed-dt", "0.02", "--data-dir", data.string(),
                             "--dump-state", file.string()});
    return test::RunForStateDump(args, file, run.dump);
}

TEST(TugOfWarAutoplay, TheWinBotWinsLevelOneFromAFreshDataFolder) {
    test::AutoplayRun run;
    ASSERT_TRUE(RunTugOfWar("win", "7", run));
    EXPECT_EQ(run.Setting("13_Tug_Of_War_Win"), 1);
    EXPECT_EQ(run.Setting("13_Tug_Of_War_Lose"), 0);
    EXPECT_EQ(run.Setting("Star"), 1);
    EXPECT_EQ(run.Setting("Cash"), 100);
}

TEST(TugOfWarAutoplay, TheLoseBotLosesLevelOne) {
    test::AutoplayRun run;
    ASSERT_TRUE(RunTugOfWar("lose", "7", run));
    EXPECT_EQ(run.Setting("13_Tug_Of_War_Lose"), 1);
    EXPECT_EQ(run.Setting("13_Tug_Of_War_Win"), 0);
    EXPECT_EQ(run.Setting("Star"), 0);
    EXPECT_EQ(run.dump["controllers"]["shell"]["GameStateVal"], "MainMenu") << "home after the one level";
}

TEST(TugOfWarAutoplay, ALaterLevelStillEndsWithExactlyOneResult) {
    for (const char* mode : {"win", "lose"}) {
        SCOPED_TRACE(mode);
        test::TempDir data;
        {
            test::HarnessOptions options;
            options.dataDir = data.path();
            test::Harness seeded(options);
            seeded.engine().settings().setInt("13_Tug_Of_War_Win", 6);  // the fastest sweep
            seeded.engine().settings().flush();
        }
        test::AutoplayRun run;
        ASSERT_TRUE(RunOn(data.path(),
                          {"--scene", kScene, "--autoplay", mode, "--seed", "3", "--seconds", "200"}, run));
        const bool win = std::string(mode) == "win";
        EXPECT_EQ(run.Setting("13_Tug_Of_War_Win"), win ? 7 : 6);
        EXPECT_EQ(run.Setting("13_Tug_Of_War_Lose"), win ? 0 : 1);
    }
}

// The random bots tap anything, retry and next included, so a run may play several levels: each stores at
// most one result.
TEST(TugOfWarAutoplay, RandomPlayOverManySeedsStoresAtMostOneResultPerLevel) {
    for (int seed = 1; seed <= test::SeedsToPlay(8); ++seed) {
        SCOPED_TRACE(seed);
        EXPECT_TRUE(test::RandomRunStoresAtMostOneResultPerLevel(kScene, seed));
    }
}

TEST(TugOfWarAutoplay, ARecordedLevelReplaysToTheSameStoredSettings) {
    test::TempDir dir;
    const auto inputs = dir.path() / "inputs.jsonl";
    test::AutoplayRun recorded, replayed;
    ASSERT_TRUE(RunOn(dir.path() / "a",
                      {"--scene", kScene, "--autoplay", "win", "--seed", "5", "--seconds", "60", "--record",
                       inputs.string()},
                      recorded));
    ASSERT_TRUE(RunOn(dir.path() / "b",
                      {"--scene", kScene, "--seed", "5", "--seconds", "60", "--input", inputs.string()},
                      replayed));
    EXPECT_EQ(recorded.Setting("13_Tug_Of_War_Win"), 1);
    auto stored = [](const nlohmann::json& dump) {
        nlohmann::json settings = dump["settings"];
        settings.erase("UserID");  // made per data folder
        return settings;
    };
    EXPECT_EQ(stored(recorded.dump), stored(replayed.dump));
}

TEST(TugOfWarAutoplay, TheStateDumpShowsTheMatchWhilePlaying) {
    test::TempDir dir;
    test::AutoplayRun run;
    ASSERT_TRUE(
        RunOn(dir.path(), {"--scene", kScene, "--autoplay", "win", "--seed", "2", "--seconds", "10"}, run));
    const auto& game = run.dump["controllers"][kScene];
    EXPECT_EQ(game["MyState"], "Pulling");
    EXPECT_EQ(game["Level"], 0);
    EXPECT_GT(game["Taps"].get<int>(), 0);
    EXPECT_EQ(game["BonusTaps"], game["Taps"]) << "the win bot taps only in a zone";
    EXPECT_LT(game["Timer"].get<double>(), 30);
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
