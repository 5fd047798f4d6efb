// Memorize played by its autoplay bot in the real executable, from a fresh data folder: the win bot, which
// repeats what it saw flashed, wins level 1; the lose bot, which taps a lamp it was not shown, loses it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "tests/support/harness.h"

namespace {

struct RunResult {
    nlohmann::json dump;
    int Setting(const std::string& key) const {
        const auto& settings = dump["settings"];
        return settings.contains(key) ? settings[key]["value"].get<int>() : 0;
    }
};

::testing::AssertionResult RunMemorize(const char* mode, RunResult& out) {
    test::TempDir dir;
    const auto dump = dir.path() / "s.json";
    const auto run = test::runGameExe({"--headless", "--scene", "16_Memorize", "--autoplay", mode, "--seed",
                                       "3", "--seconds", "120", "--data-dir", (dir.path() / "data").string(),
                                       "--dump-state", dump.string()});
    if (run.exitCode != 0) return ::testing::AssertionFailure() << "exit " << run.exitCode << "\n" << run.err;
    try {
        out.dump = nlohmann::json::parse(test::readFile(dump));
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << "the dump is not JSON: " << e.what();
    }
    return ::testing::AssertionSuccess();
}

TEST(MemorizeAutoplay, TheWinBotRepeatsEverySequenceOfLevelOne) {
    RunResult run;
    ASSERT_TRUE(RunMemorize("win", run));
    // A run entered with --scene plays that one level and goes home.
    EXPECT_EQ(run.Setting("16_Memorize_Win"), 1);
    EXPECT_EQ(run.Setting("16_Memorize_Lose"), 0);
}

TEST(MemorizeAutoplay, TheLoseBotTapsALampItWasNotShown) {
    RunResult run;
    ASSERT_TRUE(RunMemorize("lose", run));
    EXPECT_EQ(run.Setting("16_Memorize_Lose"), 1);
    EXPECT_EQ(run.Setting("16_Memorize_Win"), 0);
}

}  // namespace
