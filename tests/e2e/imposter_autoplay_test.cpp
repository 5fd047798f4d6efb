// Imposter played by its autoplay bot in the real executable, headless: from a fresh data folder the win bot
// clears the crowd and the lose bot walks into a bite; a later level still ends with exactly one result;
// random steering stores at most one result per level played; a recorded run replays to the same
// stored settings; a state dump taken during play shows the hunt.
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

TEST(ImposterAutoplay, TheWinAndLoseBotsEndALaterLevelWithExactlyOneResult) {
    for (const char* mode : {"win", "lose"}) {
        SCOPED_TRACE(mode);
        test::TempDir dir;
        test::StoreSetting(dir.path(), std::string(kScene) + "_Win", 4);
        test::AutoplayRun run;
        ASSERT_TRUE(Play(dir.path(), mode, "11", run));
        EXPECT_EQ(run.Setting("17_Imposter_Win") - 4 + run.Setting("17_Imposter_Lose"), 1);
    }
}

// The random bot taps anything, retry and next included, so it may play several levels: each stores at most
// one result.
TEST(ImposterAutoplay, TheRandomBotStoresAtMostOneResultPerLevelAtAnySeed) {
    for (int seed = 1; seed <= test::SeedsToPlay(8); ++seed) {
        SCOPED_TRACE(seed);
        EXPECT_TRUE(test::RandomRunStoresAtMostOneResultPerLevel(kScene, seed));
    }
}

TEST(ImposterAutoplay, ARecordedLevelReplaysToTheSameStoredSettings) {
    EXPECT_TRUE(test::ReplaysToTheSameSettings(kScene, "5", "90"));
}

TEST(ImposterAutoplay, AStateDumpDuringPlayShowsTheHunt) {
    test::TempDir dir;
    test::AutoplayRun run;
    ASSERT_TRUE(Play(dir.path(), "win", "7", run, "6"));
    const auto& game = run.dump["controllers"][kScene];
    EXPECT_EQ(game["MyStateVal"], "Playing");
    EXPECT_EQ(game["Level"], 0);
    EXPECT_EQ(game["NumberEnemy"], 6);
    EXPECT_LT(game["TimePlay"].get<double>(), 40.0);
    EXPECT_LE(game["EnemiesLeft"].get<int>(), 6);
    EXPECT_EQ(game["PlayerDead"], false);
    EXPECT_EQ(run.dump["controllers"]["17_Imposter_Bot"]["mode"], "win");
}

}  // namespace
