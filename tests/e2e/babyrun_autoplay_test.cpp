// Baby Run played by its autoplay bot in the real executable, headless: from a fresh data folder the win bot
// dodges every lunge to the finish and the lose bot steps into one; a later level still ends with exactly
// one result; random swiping stores at most one result per level played; a recorded run replays to the
// same stored settings; a state dump taken during play shows the run; from boot the menu bot unlocks it
// with rewarded advertisements and plays it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "tests/e2e/arcade_autoplay_run.h"
#include "tests/support/harness.h"

namespace {

constexpr const char* kScene = "18_Baby_Run";

::testing::AssertionResult Play(const std::filesystem::path& folder, const char* mode, const char* seed,
                                test::AutoplayRun& out, const char* seconds = "200") {
    return test::PlayFixedStep(kScene, folder, mode, seed, out, seconds);
}

TEST(BabyRunAutoplay, TheWinBotRunsToTheFinishFromAFreshDataFolder) {
    test::TempDir dir;
    test::AutoplayRun run;
    ASSERT_TRUE(Play(dir.path(), "win", "7", run));
    EXPECT_EQ(run.Setting("18_Baby_Run_Win"), 1);
    EXPECT_EQ(run.Setting("18_Baby_Run_Lose"), 0);
    EXPECT_EQ(run.Setting("Star"), 1);
    EXPECT_EQ(run.Setting("Cash"), 100);
}

TEST(BabyRunAutoplay, TheLoseBotStepsIntoALungeAndLosesWithoutAStar) {
    test::TempDir dir;
    test::AutoplayRun run;
    ASSERT_TRUE(Play(dir.path(), "lose", "7", run));
    EXPECT_EQ(run.Setting("18_Baby_Run_Lose"), 1);
    EXPECT_EQ(run.Setting("18_Baby_Run_Win"), 0);
    EXPECT_EQ(run.Setting("Star"), 0);
    EXPECT_EQ(run.dump["controllers"]["shell"]["GameStateVal"], "MainMenu") << "home after the one level";
}

TEST(BabyRunAutoplay, TheWinAndLoseBotsEndALaterLevelWithExactlyOneResult) {
    for (const char* mode : {"win", "lose"}) {
        SCOPED_TRACE(mode);
        test::TempDir dir;
        test::StoreSetting(dir.path(), std::string(kScene) + "_Win", 3);
        test::AutoplayRun run;
        ASSERT_TRUE(Play(dir.path(), mode, "11", run));
        EXPECT_EQ(run.Setting("18_Baby_Run_Win") - 3 + run.Setting("18_Baby_Run_Lose"), 1);
    }
}

// The random bot taps anything, retry and next included, so it may play several levels: each stores at most
// one result.
TEST(BabyRunAutoplay, TheRandomBotStoresAtMostOneResultPerLevelAtAnySeed) {
    for (int seed = 1; seed <= test::SeedsToPlay(8); ++seed) {
        SCOPED_TRACE(seed);
        EXPECT_TRUE(test::RandomRunStoresAtMostOneResultPerLevel(kScene, seed));
    }
}

TEST(BabyRunAutoplay, ARecordedLevelReplaysToTheSameStoredSettings) {
    EXPECT_TRUE(test::ReplaysToTheSameSettings(kScene, "5", "60"));
}

TEST(BabyRunAutoplay, AStateDumpDuringPlayShowsTheRun) {
    test::TempDir dir;
    test::AutoplayRun run;
    ASSERT_TRUE(Play(dir.path(), "win", "7", run, "12"));
    const auto& game = run.dump["controllers"][kScene];
    EXPECT_EQ(game["MyStateVal"], "Playing");
    EXPECT_EQ(game["Level"], 0);
    EXPECT_LT(game["TimePlay"].get<double>(), 25.0);
    EXPECT_GE(game["CurLane"].get<int>(), 0);
    EXPECT_LE(game["CurLane"].get<int>(), 2);
    EXPECT_EQ(run.dump["controllers"]["18_Baby_Run_Bot"]["mode"], "win");
}

TEST(BabyRunFromBoot, TheMenuBotUnlocksBabyRunWithAdvertisementsAndPlaysIt) {
    test::TempDir dir;
    test::AutoplayRun run;
    ASSERT_TRUE(test::RunForStateDump(
        {"--headless", "--autoplay", "--seconds", "650", "--seed", "4", "--data-dir",
         (dir.path() / "data").string(), "--dump-state", (dir.path() / "s.json").string()},
        dir.path() / "s.json", run.dump));
    EXPECT_EQ(run.Setting("18_Baby_Run_IsUnlocked"), 1);
    EXPECT_GE(run.Setting("18_Baby_Run_Win") + run.Setting("18_Baby_Run_Lose"), 1);
}

}  // namespace
