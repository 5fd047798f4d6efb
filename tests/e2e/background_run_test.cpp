// A headless run whose input script leaves the game and comes back, as a player switching apps: the game
// stands still meanwhile, the pause sends the session result and the return shows the idle interstitial.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "tests/e2e/arcade_autoplay_run.h"
#include "tests/support/harness.h"

namespace {

TEST(BackgroundRun, AScriptThatLeavesAndComesBackPausesTheGameAndTellsTheShell) {
    test::TempDir dir;
    const auto script = dir.path() / "away.jsonl";
    std::ofstream(script) << R"({"t": 12, "type": "focus", "value": false})"
                          << "\n"
                          << R"({"t": 17, "type": "focus", "value": true})"
                          << "\n";
    const auto data = dir.path() / "data";
    const auto dump = dir.path() / "s.json";
    nlohmann::json state;
    ASSERT_TRUE(test::RunForStateDump({"--headless", "--seconds", "25", "--input", script.string(),
                                       "--data-dir", data.string(), "--dump-state", dump.string()},
                                      dump, state));
    EXPECT_NEAR(state["run_time"].get<double>(), 25.0, 0.02);
    EXPECT_NEAR(state["unscaled_time"].get<double>(), 20.0, 0.05) << "five seconds away are not game time";

    const auto events = test::runGameExe({"events", "--data-dir", data.string()});
    ASSERT_EQ(events.exitCode, 0) << events.err;
    for (const char* name : {"fb_session_result", "af_session_result"})
        EXPECT_NE(events.out.find(name), std::string::npos) << name << "\n" << events.out;
    EXPECT_NE(events.out.find("IV_Idle"), std::string::npos) << "the return offers the idle interstitial\n"
                                                             << events.out;
}

}  // namespace
