// Baby Run played by its autoplay bot in the real executable, headless: from a fresh data folder the win bot
// dodges every lunge to the finish and the lose bot steps into one; a state dump taken during play shows the
// run; from boot the menu bot unlocks it with rewarded advertisements and plays it. A later level, random
// play and a replayed level are in the tables of every_game_autoplay_test.cpp.
// The win bot is held to the seeds named here: at a few others a bite lands during the jump to the finish,
// when no swipe can take the runner out of it, and no play wins.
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

TEST(BabyRunAutoplay, AStateDumpDuringPlayShowsTheRun) {
    test::TempDir dir;
    test::AutoplayRun run;
    ASSERT_TRUE(Play(dir.path(), "win", "7", run, "12"));
    const auto& game = run.dump["controllers"][kScene];
    EXPECT_EQ(game["state"], "Playing");
    EXPECT_EQ(game["level"], 0);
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
