// A full headless autoplay run with its outside services: the keys never leave their settings file, and the
// events command shows what the game reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/services/service_keys.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

// One run shared by the tests of this file.
class ServicesRun : public ::testing::Test {
  protected:
    // Runs once before the first test here, so one 90-second game run serves both tests. They
    // share its output and data folder, and each must leave them as found.
    static void SetUpTestSuite() {
        dir_ = new test::TempDir();
        data_ = dir_->path() / "data";
        // The dump lies beside the data folder, not in it, so dataFiles() does not pick it up and
        // the key test reads it separately.
        dump_ = dir_->path() / "state.json";
        run_ = new test::ExeResult(
            test::runGameExe({"--headless", "--autoplay", "--seconds", "90", "--seed", "3", "--log-level",
                              "debug", "--data-dir", data_.string(), "--dump-state", dump_.string()}));
    }
    static void TearDownTestSuite() {
        delete run_;
        delete dir_;
    }
    // Every file the run left in its data folder, as bytes.
    static std::string dataFiles() {
        std::string all;
        for (const auto& entry : fs::directory_iterator(data_))
            if (entry.is_regular_file()) all += test::readFile(entry.path());
        return all;
    }

    static test::TempDir* dir_;
    static fs::path data_, dump_;
    static test::ExeResult* run_;
};

// Static members need these definitions outside the class; the pointers stay null until
// SetUpTestSuite() fills them.
test::TempDir* ServicesRun::dir_ = nullptr;
fs::path ServicesRun::data_, ServicesRun::dump_;
test::ExeResult* ServicesRun::run_ = nullptr;

TEST_F(ServicesRun, NoKeyAppearsInTheLogTheDumpOrTheDataFiles) {
    ASSERT_EQ(run_->exitCode, 0) << run_->err.substr(0, 4000);
    // The lookup passed in answers nullopt for every name, so it can supply no key of its own in
    // place of those in services.json.
    const auto keys =
        engine::loadServiceKeys(fs::path(SURVIVAL_ARCADE_SOURCE_DIR) / "config" / "services.json",
                                [](const char*) { return std::nullopt; });
    const std::string dump = test::readFile(dump_);
    const std::string files = dataFiles();
    ASSERT_FALSE(dump.empty());
    ASSERT_NE(run_->err.find("[TRK] +++ SendTracking"), std::string::npos);  // the log is at debug level
    for (const std::string& key : {keys.adsApplicationKey, keys.adUnitRewarded, keys.adUnitInterstitial,
                                   keys.adUnitBanner, keys.attributionDeveloperKey}) {
        // Searching for an empty string succeeds at position 0, so an empty key would fail each
        // check below with a misleading message. Those messages name the place only, so a failure
        // does not print the key.
        ASSERT_FALSE(key.empty());
        EXPECT_EQ(run_->err.find(key), std::string::npos) << "a key is in the log";
        EXPECT_EQ(run_->out.find(key), std::string::npos) << "a key is in the output";
        EXPECT_EQ(dump.find(key), std::string::npos) << "a key is in the state dump";
        EXPECT_EQ(files.find(key), std::string::npos) << "a key is in the data folder";
    }
}

TEST_F(ServicesRun, TheEventsCommandShowsTheGamesEvents) {
    ASSERT_EQ(run_->exitCode, 0);
    // A second process reads the same folder, so this passes only if the events outlived the run
    // that reported them.
    const auto summary = test::runGameExe({"events", "--summary", "--data-dir", data_.string()});
    ASSERT_EQ(summary.exitCode, 0) << summary.err;
    for (const char* name : {"af_game_start", "af_game_end", "fb_game_end", "af_ad_start", "fb_ad_start",
                             "af_ad_complete", "af_viewad_complete", "fb_ad_complete", "level_end"})
        EXPECT_NE(summary.out.find(name), std::string::npos) << name << "\n" << summary.out;

    const auto tail = test::runGameExe({"events", "--tail", "2", "--data-dir", data_.string()});
    ASSERT_EQ(tail.exitCode, 0) << tail.err;
    std::istringstream lines(tail.out);
    std::string line, last;
    int count = 0;
    // A closing newline adds no extra line: "a\nb\n" counts 2 and leaves "b" in last.
    while (std::getline(lines, line)) {
        ++count;
        last = line;
    }
    EXPECT_EQ(count, 2) << tail.out;
    // The newest event must come last. Which one that is depends on the seed and length of the
    // shared run, so changing either can break these three checks.
    EXPECT_NE(last.find("analytics"), std::string::npos);
    EXPECT_NE(last.find("level_end"), std::string::npos);
    EXPECT_NE(last.find("{}"), std::string::npos);

    // A folder without events is a normal case that exits with 0, while a tail count that is not a
    // number exits with 2.
    test::TempDir empty;
    const auto none = test::runGameExe({"events", "--data-dir", empty.path().string()});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_NE(none.out.find("no events recorded yet"), std::string::npos);
    EXPECT_EQ(test::runGameExe({"events", "--tail", "zero"}).exitCode, 2);
}

}  // namespace
