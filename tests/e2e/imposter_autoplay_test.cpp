// Imposter played by its autoplay bot in the real executable, headless: from a fresh data folder the win bot
// clears the crowd and the lose bot walks into a bite; a state dump taken during play shows the hunt. A
// later level, random play and a replayed level are in the tables of every_game_autoplay_test.cpp.
// The win bot is held to the seeds named here: at a few others it misjudges a dodge and loses.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/arcade_autoplay_run.h"
#include "tests/support/harness.h"

namespace {

constexpr const char* kScene = "17_Imposter";

::testing::AssertionResult Play(const std::filesystem::path& folder, const char* mode, const char* seed,
                                test::AutoplayRun& out, const char* seconds = "200") {
    return test::PlayFixedStep(kScene, folder, mode, seed, out, seconds);
}

TEST(ImposterAutoplay, TheWinBotClearsTheCrowdOfLevelOneFromAFreshDataFolder) {
    test::TempDir dir;
    test::AutoplayRun run;
    ASSERT_TRUE(Play(dir.path(), "win", "7", run));
    EXPECT_EQ(run.Setting("17_Imposter_Win"), 1);
    EXPECT_EQ(run.Setting("17_Imposter_Lose"), 0);
    EXPECT_EQ(run.Setting("Star"), 1);
    EXPECT_EQ(run.Setting("Cash"), 100);
}

TEST(ImposterAutoplay, TheLoseBotLosesLevelOneWithoutAStar) {
    test::TempDir dir;
    test::AutoplayRun run;
    ASSERT_TRUE(Play(dir.path(), "lose", "7", run));
    EXPECT_EQ(run.Setting("17_Imposter_Lose"), 1);
    EXPECT_EQ(run.Setting("17_Imposter_Win"), 0);
    EXPECT_EQ(run.Setting("Star"), 0);
    EXPECT_EQ(run.dump["controllers"]["shell"]["GameStateVal"], "MainMenu") << "home after the one level";
}

TEST(ImposterAutoplay, AStateDumpDuringPlayShowsTheHunt) {
    test::TempDir dir;
    test::AutoplayRun run;
    ASSERT_TRUE(Play(dir.path(), "win", "7", run, "6"));
    const auto& game = run.dump["controllers"][kScene];
    EXPECT_EQ(game["state"], "Playing");
    EXPECT_EQ(game["level"], 0);
    EXPECT_EQ(game["NumberEnemy"], 6);
    EXPECT_LT(game["TimePlay"].get<double>(), 45.0);
    EXPECT_LE(game["EnemiesLeft"].get<int>(), 6);
    EXPECT_EQ(game["PlayerDead"], false);
    EXPECT_EQ(run.dump["controllers"]["17_Imposter_Bot"]["mode"], "win");
}

}  // namespace
