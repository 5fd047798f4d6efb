// From boot, the menu bot buys Imposter with stars as a player would and plays it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/arcade_autoplay_run.h"
#include "tests/support/harness.h"

namespace {

TEST(ImposterFromBoot, TheMenuBotUnlocksImposterWithItsStarsAndPlaysIt) {
    test::TempDir dir;
    test::StoreSetting(dir.path(), "Star", 8);  // Imposter's price
    test::AutoplayRun run;
    ASSERT_TRUE(test::RunForStateDump(
        {"--headless", "--autoplay", "--seconds", "700", "--seed", "4", "--data-dir",
         (dir.path() / "data").string(), "--dump-state", (dir.path() / "s.json").string()},
        dir.path() / "s.json", run.dump));
    EXPECT_EQ(run.Setting("17_Imposter_IsUnlocked"), 1);
    EXPECT_GE(run.Setting("17_Imposter_Win") + run.Setting("17_Imposter_Lose"), 1);
}

}  // namespace
