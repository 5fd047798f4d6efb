// The real executable: options, exit codes, state dumps and input replay.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>

#include "tests/support/harness.h"

using test::runGameExe;

// The three bad command lines fail for different reasons: an unknown option, an input file that
// does not exist, and an autoplay mode that is no known word. All must give the same exit code, 2.
TEST(Executable, HelpListsTheOptionsAndWrongInputExitsWithTwo) {
    auto help = runGameExe({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--headless", "--frames", "--seconds", "--seed", "--fixed-dt", "--data-dir",
                               "--scene", "--autoplay", "--input", "--input-only", "--record", "--dump-state",
                               "--offline", "--log-level", "--fps", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_EQ(runGameExe({"--no-such-option"}).exitCode, 2);
    EXPECT_EQ(runGameExe({"--headless", "--input", "/nonexistent/file.jsonl"}).exitCode, 2);
    EXPECT_EQ(runGameExe({"--headless", "--autoplay", "sideways"}).exitCode, 2);
    test::TempDir dir;
    const auto bad = dir.path() / "bad.jsonl";
    std::ofstream(bad) << "{\"t\": 0, \"type\": \"tap\"}\nnot json\n";
    auto malformed = runGameExe(
        {"--headless", "--frames", "5", "--data-dir", dir.path().string(), "--input", bad.string()});
    EXPECT_EQ(malformed.exitCode, 2);
    EXPECT_NE(malformed.err.find("bad.jsonl:2"), std::string::npos) << malformed.err;
}

TEST(Executable, HeadlessRunStopsAtItsBoundAndDumpsItsState) {
    test::TempDir dir;
    const auto dump = dir.path() / "state.json";
    auto run = runGameExe({"--headless", "--frames", "100", "--data-dir", (dir.path() / "data").string(),
                           "--dump-state", dump.string()});
    // A failed run stops the test here, with the program's error text, before the dump is read.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string json = test::readFile(dump);
    EXPECT_NE(json.find("\"frame\": 100"), std::string::npos) << json;
    EXPECT_NE(json.find("\"controllers\""), std::string::npos);
    EXPECT_NE(json.find("\"settings\""), std::string::npos);
    // The whole output is compared, so any change of wording breaks this test. With no frame time
    // given, 100 frames at 60 a second are 1.67 s, printed as 1.7.
    EXPECT_EQ(run.out,
              "survival-arcade: headless run: 100 frames, 1.7 s of game time; played Boot; stored 0 wins, 0 "
              "losses\n");
}

TEST(Executable, AHeadlessRunSaysWhatItPlayedAndStored) {
    test::TempDir dir;
    auto run = runGameExe({"--headless", "--offline", "--scene", "14_Match_Two", "--autoplay", "win",
                           "--seed", "7", "--seconds", "90", "--data-dir", (dir.path() / "data").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // 90 s at 60 frames a second make 5400 frames. The summary also lists 0_Main before the scene
    // asked for, and writes "1 win" in the singular but "0 losses" in the plural.
    EXPECT_EQ(run.out,
              "survival-arcade: headless run: 5400 frames, 90.0 s of game time; played 0_Main, "
              "14_Match_Two; stored 1 win, 0 losses\n");
}

namespace {
// The game's state without the bots' own bookkeeping (a replay has the bots' inputs, not the bots) and
// without the measured frame times, which no two runs share.
nlohmann::json withoutBots(const std::string& dump) {
    auto j = nlohmann::json::parse(dump);
    j.erase("frame_times");
    auto& controllers = j["controllers"];
    // The loop header has no increment because erasing already returns the next entry; advancing
    // again would skip one.
    for (auto it = controllers.begin(); it != controllers.end();) {
        std::string key = it.key();
        // Lower case lets one search match both "menu_bot" and "1_Floor_Topic_Bot". The cast to
        // unsigned char matters because tolower is undefined for negative values.
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The match is anywhere in the name, so a new controller with "bot" inside a longer word
        // would drop out of the comparison too.
        if (key.find("bot") != std::string::npos) {
            it = controllers.erase(it);
        } else {
            ++it;
        }
    }
    return j;
}
}  // namespace

// Each run gets its own data folder, so no stored result carries over. The replays keep the seed
// and length but leave out the autoplay option, so their play comes from the recorded file.
TEST(Executable, ARecordedRunReplayedGivesTheSameDump) {
    test::TempDir dir;
    const auto rec = dir.path() / "inputs.jsonl";
    const auto first = dir.path() / "first.json";
    const auto second = dir.path() / "second.json";
    auto recorded =
        runGameExe({"--headless", "--seconds", "40", "--seed", "5", "--autoplay", "random", "--data-dir",
                    (dir.path() / "a").string(), "--record", rec.string(), "--dump-state", first.string()});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    // An empty recording would leave the replay nothing to play back.
    EXPECT_FALSE(test::readFile(rec).empty());
    auto replayed =
        runGameExe({"--headless", "--seconds", "40", "--seed", "5", "--data-dir", (dir.path() / "b").string(),
                    "--input", rec.string(), "--dump-state", second.string()});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(withoutBots(test::readFile(first)), withoutBots(test::readFile(second)));

    // The window's focus event at frame 1 (the launch's own) is no return of focus: the replay plays out
    // exactly as without it.
    const auto withFocus = dir.path() / "with_focus.jsonl";
    // The extra event goes ahead of the recorded lines, which follow unchanged.
    std::ofstream(withFocus) << R"({"t": 0, "type": "focus", "value": true})"
                             << "\n"
                             << test::readFile(rec);
    const auto third = dir.path() / "third.json";
    auto focused =
        runGameExe({"--headless", "--seconds", "40", "--seed", "5", "--data-dir", (dir.path() / "c").string(),
                    "--input", withFocus.string(), "--dump-state", third.string()});
    ASSERT_EQ(focused.exitCode, 0) << focused.err;
    EXPECT_EQ(withoutBots(test::readFile(first)), withoutBots(test::readFile(third)));
}
