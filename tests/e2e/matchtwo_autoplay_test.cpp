// Match Two played by its autoplay bot in the real executable, from a fresh data folder: the win bot wins,
// the lose bot loses, and the state dump shows the stored results and the level being played.
#include <gtest/gtest.h>

#include "tests/e2e/arcade_autoplay_run.h"

namespace {

::testing::AssertionResult RunMatchTwo(const char* mode, test::AutoplayRun& out) {
    return test::RunAutoplay("14_Match_Two", mode, "7", "90", out);
}

TEST(MatchTwoAutoplay, TheWinBotWinsFromAFreshDataFolder) {
    test::AutoplayRun run;
    ASSERT_TRUE(RunMatchTwo("win", run));
    // A run that enters one scene directly plays that one level: it is won, paid once, and the bots go home.
    EXPECT_EQ(run.Setting("14_Match_Two_Win"), 1);
    EXPECT_EQ(run.Setting("14_Match_Two_Lose"), 0);
    EXPECT_EQ(run.Setting("Star"), 1);
    EXPECT_EQ(run.Setting("Cash"), 100);
}

TEST(MatchTwoAutoplay, TheLoseBotRunsTheClockOut) {
    test::AutoplayRun run;
    ASSERT_TRUE(RunMatchTwo("lose", run));
    EXPECT_EQ(run.Setting("14_Match_Two_Lose"), 1);
    EXPECT_EQ(run.Setting("14_Match_Two_Win"), 0);
    EXPECT_EQ(run.Setting("Star"), 0);
    EXPECT_EQ(run.dump["controllers"]["shell"]["GameStateVal"], "MainMenu") << "home after the one level";
}

}  // namespace
