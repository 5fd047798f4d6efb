// Two runs of the game on the same data folder count two sessions: the session counter is written without
// a flush and reaches the disk through the flush at quit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/harness.h"

namespace {

// Long enough for the boot splash and its loading bar (at least 2 + 6.4 seconds, one bar step per frame).
constexpr const char* kRunSeconds = "25";

nlohmann::json RunAndDump(const test::TempDir& data, const std::string& dumpName) {
    const auto dump = data.path() / dumpName;
    const test::ExeResult run = test::runGameExe({"--headless", "--seconds", kRunSeconds, "--data-dir",
                                                  data.path().string(), "--dump-state", dump.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return nlohmann::json::parse(test::readFile(dump), nullptr, false);
}

TEST(SessionStart, TwoRunsOnTheSameDataFolderCountTwoSessions) {
    test::TempDir data;
    const nlohmann::json first = RunAndDump(data, "first.json");
    ASSERT_FALSE(first.is_discarded());
    EXPECT_EQ(first["settings"]["SessionStart"]["value"], 1);
    EXPECT_EQ(first["controllers"]["shell"]["GameStateVal"], "MainMenu");
    EXPECT_EQ(first["controllers"]["shell"]["CurScene"], "0_Main");

    const nlohmann::json second = RunAndDump(data, "second.json");
    ASSERT_FALSE(second.is_discarded());
    EXPECT_EQ(second["settings"]["SessionStart"]["value"], 2);
    EXPECT_EQ(second["scenes"], nlohmann::json::array({"0_Main"}));
}

}  // namespace

namespace {

TEST(DirectSceneRun, EntersTheChosenMiniGameThroughTheShell) {
    test::TempDir data;
    const auto dump = data.path() / "dump.json";
    const test::ExeResult run =
        test::runGameExe({"--headless", "--seconds", "3", "--scene", "14_Match_Two", "--data-dir",
                          data.path().string(), "--dump-state", dump.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json state = nlohmann::json::parse(test::readFile(dump), nullptr, false);
    ASSERT_FALSE(state.is_discarded());
    EXPECT_EQ(state["controllers"]["shell"]["GameStateVal"], "Ingame");
    EXPECT_EQ(state["controllers"]["shell"]["CurScene"], "14_Match_Two");
    EXPECT_EQ(state["scenes"], nlohmann::json::array({"0_Main", "14_Match_Two"}));
    EXPECT_EQ(state["settings"]["SessionStart"]["value"], 1);
}

}  // namespace
