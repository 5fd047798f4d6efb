// Memorize played by its autoplay bot in the real executable, from a fresh data folder: the win bot, which
// repeats what it saw flashed, wins level 1; the lose bot, which taps a lamp it was not shown, loses it.
#include <gtest/gtest.h>

#include "tests/e2e/arcade_autoplay_run.h"

namespace {

::testing::AssertionResult RunMemorize(const char* mode, test::AutoplayRun& out) {
    return test::RunAutoplay("16_Memorize", mode, "3", "120", out);
}

TEST(MemorizeAutoplay, TheWinBotRepeatsEverySequenceOfLevelOne) {
    test::AutoplayRun run;
    ASSERT_TRUE(RunMemorize("win", run));
    // A run entered with --scene plays that one level and goes home.
    EXPECT_EQ(run.Setting("16_Memorize_Win"), 1);
    EXPECT_EQ(run.Setting("16_Memorize_Lose"), 0);
}

TEST(MemorizeAutoplay, TheLoseBotTapsALampItWasNotShown) {
    test::AutoplayRun run;
    ASSERT_TRUE(RunMemorize("lose", run));
    EXPECT_EQ(run.Setting("16_Memorize_Lose"), 1);
    EXPECT_EQ(run.Setting("16_Memorize_Win"), 0);
}

}  // namespace
