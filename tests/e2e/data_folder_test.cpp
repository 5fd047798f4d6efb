// Two copies of the game on one data folder, and runs that cannot store their progress: the player never
// loses a win without being told, and a script can tell from the exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>

#include "app/game_run.h"
#include "platform/storage/settings.h"
#include "tests/support/harness.h"

namespace {

// Runs the real game executable on temporary data folders and judges each run by its exit code,
// its output and the settings left on disk. Each test prepares the folder first, then starts the
// game with the same seeded autoplay arguments, so each run that gets to play is expected to win
// one level. The stored counts can therefore be checked as exact sums.
std::vector<std::string> MatchTwoWin(const std::filesystem::path& data) {
    return {"--headless", "--offline", "--scene",   "14_Match_Two", "--autoplay", "win",
            "--seed",     "7",         "--seconds", "90",           "--data-dir", data.string()};
}

// A failed flush marks the test as failed but returns only from this helper; the calling test
// carries on.
void Store(const std::filesystem::path& data, const std::string& key, int value) {
    auto settings = engine::Settings::open(data / "settings.sqlite3");
    settings->setInt(key, value);
    ASSERT_TRUE(settings->flush());
}

TEST(DataFolder, TwoCopiesStartedAtOnceOnOneFolderLoseNoWin) {
    test::TempDir dir;
    const auto data = dir.path() / "data";
    Store(data, "14_Match_Two_Win", 1);
    Store(data, "Star", 1);
    Store(data, "Cash", 100);

    // Both runs must be launched before either get() below, since waiting on the first would let
    // it finish before the second began.
    auto first = std::async(std::launch::async, [&] { return test::runGameExe(MatchTwoWin(data)); });
    auto second = std::async(std::launch::async, [&] { return test::runGameExe(MatchTwoWin(data)); });
    const test::ExeResult runs[] = {first.get(), second.get()};
    int played = 0, turnedAway = 0;
    for (const auto& run : runs) {
        if (run.exitCode == 0) {
            ++played;
            EXPECT_NE(run.out.find("stored 1 win"), std::string::npos) << run.out;
        } else {
            ++turnedAway;
            EXPECT_EQ(run.exitCode, app::kFolderInUse) << run.err;
            EXPECT_NE(run.err.find("is in use: another copy of the game is using it"), std::string::npos)
                << run.err;
            EXPECT_EQ(run.out, "");  // it played nothing
        }
    }
    // Either copy may get the folder first, so the loop counts outcomes instead of expecting a
    // given one to win.
    EXPECT_EQ(played, 1);
    EXPECT_EQ(turnedAway, 1);

    // The folder is free once the first copy has ended: the one turned away plays its level now.
    const auto again = test::runGameExe(MatchTwoWin(data));
    ASSERT_EQ(again.exitCode, 0) << again.err;
    auto settings = engine::Settings::open(data / "settings.sqlite3");
    // One win was stored beforehand and two runs won: 1 + 1 + 1 = 3, and cash 100 + 100 + 100 =
    // 300. SessionStart had no stored value, so 2 shows that the copy turned away did not count a
    // session.
    EXPECT_EQ(settings->getInt("14_Match_Two_Win"), 3);
    EXPECT_EQ(settings->getInt("Star"), 3);
    EXPECT_EQ(settings->getInt("Cash"), 300);
    EXPECT_EQ(settings->getInt("SessionStart"), 2);
}

TEST(DataFolder, ARunThatCannotStoreItsProgressEndsWithItsOwnCodeAndSaysWhatWasLost) {
    test::TempDir dir;
    const auto data = dir.path() / "data";
    std::filesystem::create_directories(data / "settings.sqlite3");  // a folder in place of the file
    const auto run = test::runGameExe(MatchTwoWin(data));
    EXPECT_EQ(run.exitCode, app::kNotStored) << run.err;
    EXPECT_NE(run.out.find("; 1 win, 0 losses, not stored"), std::string::npos) << run.out;
    // Searching from size - 2 skips the final newline: "a\nb\n" gives "b\n". With no earlier
    // newline, npos + 1 is 0 and the whole text is kept.
    const std::string last = run.err.substr(run.err.rfind('\n', run.err.size() - 2) + 1);
    EXPECT_TRUE(last.starts_with("survival-arcade: this run's progress was NOT stored: ")) << run.err;
    for (const char* key : {"14_Match_Two_Win", "Cash", "SessionStart", "Star"})
        EXPECT_NE(last.find(key), std::string::npos) << last;
    EXPECT_NE(last.find("settings.sqlite3 could not be written)"), std::string::npos) << last;
}

TEST(DataFolder, AWinOnACountAtItsLimitIsStillAWinOfTheRun) {
    test::TempDir dir;
    const auto data = dir.path() / "data";
    // The count cannot rise from here, so a win worked out as the count after minus before would
    // come to 0.
    Store(data, "14_Match_Two_Win", INT_MAX);
    const auto run = test::runGameExe(MatchTwoWin(data));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("; stored 1 win, 0 losses"), std::string::npos) << run.out;
}

}  // namespace
