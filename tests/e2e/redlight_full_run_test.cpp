// Red light, green light reached from boot: the menu bot enters it through its menu card, as a player would,
// and plays it to a stored result.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/arcade_autoplay_run.h"
#include "tests/support/harness.h"

TEST(RedLightFullRun, FromBootTheMenuBotReachesRedLightAndPlaysIt) {
    test::TempDir dir;
    test::AutoplayRun run;
    ASSERT_TRUE(test::RunForStateDump(
        {"--headless", "--offline", "--autoplay", "--seed", "4", "--seconds", "200", "--data-dir",
         (dir.path() / "data").string(), "--dump-state", (dir.path() / "s.json").string()},
        dir.path() / "s.json", run.dump));
    const int results = run.Setting("2_Red_Light_Win") + run.Setting("2_Red_Light_Lose");
    EXPECT_GE(results, 1);
    EXPECT_EQ(run.Setting("Game2_Game_Record"), results) << "every match that ended counted once";
}
