// A window runs in real time: game time follows the wall clock, frames are paced to the cap, and the run's
// frame figures land in the state dump. Timings are read with generous bounds, as the machine may be busy.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

#include "tests/e2e/arcade_autoplay_run.h"
#include "tests/support/harness.h"
#include "tests/support/virtual_display.h"

namespace {

TEST(RealtimeWindow, AWindowKeepsNearItsCapAndItsGameTimeFollowsTheWallClock) {
    std::string why;
    auto display = test::VirtualDisplay::start(why);
    if (!display && !std::getenv("DISPLAY")) GTEST_SKIP() << "no display to open a window on: " << why;
    test::TempDir dir;
    const auto dump = dir.path() / "s.json";
    nlohmann::json state;
    // A small window, so even a busy machine draws its frames well inside the cap's period.
    ASSERT_TRUE(test::RunForStateDump(
        {"--scene", "14_Match_Two", "--window", "96x160", "--fps", "30", "--seconds", "4", "--data-dir",
         (dir.path() / "data").string(), "--dump-state", dump.string()},
        dump, state));
    const auto& frames = state["frame_times"];
    const double fps = 1000.0 / frames["mean_ms"].get<double>();
    // Under the sanitizers every frame costs several times more: the floors drop with them.
    constexpr double slower = SURVIVAL_ARCADE_TEST_TIME_SCALE;
    EXPECT_GT(fps, 15 / slower) << frames.dump();
    EXPECT_LT(fps, 31.5) << frames.dump();
    EXPECT_GE(frames["worst_ms"].get<double>(), frames["p99_ms"].get<double>());
    // Game time is the wall time, less what the cap held back of slow frames (the scene's first ones).
    const double runTime = state["run_time"], gameTime = state["time"];
    EXPECT_NEAR(runTime, 4.0, 0.1);
    EXPECT_LE(gameTime, runTime + 1e-6);
    EXPECT_GT(gameTime, runTime - 1.5 * slower) << "only the slow first frames may fall short";
}

}  // namespace
