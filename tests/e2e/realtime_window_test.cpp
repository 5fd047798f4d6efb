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
    ASSERT_TRUE(
        test::RunForStateDump({"--scene", "14_Match_Two", "--fps", "30", "--seconds", "4", "--data-dir",
                               (dir.path() / "data").string(), "--dump-state", dump.string()},
                              dump, state));
    const auto& frames = state["frame_times"];
    const double wall = frames["wall_seconds"];
    const double fps = frames["frames"].get<double>() / wall;
    EXPECT_GT(fps, 20) << frames.dump();
    EXPECT_LT(fps, 32) << frames.dump();
    EXPECT_NEAR(frames["mean_ms"].get<double>(), 1000.0 / fps, 0.5);
    EXPECT_GE(frames["worst_ms"].get<double>(), frames["p99_ms"].get<double>());
    // Game time is the wall time less what the cap held back after the slow frames of the scene's load.
    EXPECT_NEAR(state["run_time"].get<double>(), 4.0, 0.1);
    EXPECT_GT(state["time"].get<double>(), 3.0) << state["time"];
    EXPECT_LE(state["time"].get<double>(), state["run_time"].get<double>() + 1e-6);
}

}  // namespace
