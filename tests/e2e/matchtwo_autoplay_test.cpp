// Match Two played by its autoplay bot in the real executable, from a fresh data folder: the win bot wins,
// the lose bot loses, and the state dump shows the stored results and the level being played.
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
    const nlohmann::json& Game() const { return dump["controllers"]["14_Match_Two"]; }
};

::testing::AssertionResult RunMatchTwo(const char* mode, const char* seconds, RunResult& out) {
    test::TempDir dir;
    const auto dump = dir.path() / "s.json";
    const auto run = test::runGameExe({"--headless", "--scene", "14_Match_Two", "--autoplay", mode, "--seed",
                                       "7", "--seconds", seconds, "--data-dir",
                                       (dir.path() / "data").string(), "--dump-state", dump.string()});
    if (run.exitCode != 0) return ::testing::AssertionFailure() << "exit " << run.exitCode << "\n" << run.err;
    try {
        out.dump = nlohmann::json::parse(test::readFile(dump));
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << "the dump is not JSON: " << e.what();
    }
    return ::testing::AssertionSuccess();
}

TEST(MatchTwoAutoplay, TheWinBotWinsFromAFreshDataFolder) {
    RunResult run;
    ASSERT_TRUE(RunMatchTwo("win", "90", run));
    // A run that enters one scene directly plays that one level: it is won, paid once, and the bots go home.
    EXPECT_EQ(run.Setting("14_Match_Two_Win"), 1);
    EXPECT_EQ(run.Setting("14_Match_Two_Lose"), 0);
    EXPECT_EQ(run.Setting("Star"), 1);
    EXPECT_EQ(run.Setting("Cash"), 100);
}

TEST(MatchTwoAutoplay, TheLoseBotRunsTheClockOut) {
    RunResult run;
    ASSERT_TRUE(RunMatchTwo("lose", "90", run));
    EXPECT_EQ(run.Setting("14_Match_Two_Lose"), 1);
    EXPECT_EQ(run.Setting("14_Match_Two_Win"), 0);
    EXPECT_EQ(run.Setting("Star"), 0);
    EXPECT_EQ(run.dump["controllers"]["shell"]["GameStateVal"], "MainMenu") << "home after the one level";
}

}  // namespace
