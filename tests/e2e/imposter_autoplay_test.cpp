// Imposter played by its autoplay bot in the real executable, headless: from a fresh data folder the win bot
// clears the crowd and the lose bot walks into a bite; a later level still ends with exactly one result;
// random steering never crashes nor stores more than one result; a recorded run replays to the same
// stored settings; a state dump taken during play shows the hunt.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/settings.h"
#include "tests/e2e/arcade_autoplay_run.h"
#include "tests/support/harness.h"

namespace {

constexpr const char* kScene = "17_Imposter";

std::vector<std::string> Args(const std::filesystem::path& folder, const char* mode, const char* seed,
                              const char* seconds) {
    return {"--headless",   "--offline",
            "--scene",      kScene,
            "--autoplay",   mode,
            "--seed",       seed,
            "--fixed-dt",   "0.02",
            "--seconds",    seconds,
            "--data-dir",   (folder / "data").string(),
            "--dump-state", (folder / "s.json").string()};
}

::testing::AssertionResult Play(const std::filesystem::path& folder, const char* mode, const char* seed,
                                test::AutoplayRun& out, const char* seconds = "200") {
    return test::RunForStateDump(Args(folder, mode, seed, seconds), folder / "s.json", out.dump);
}

// A data folder in which `wins` levels of Imposter are already won.
void StoreWins(const std::filesystem::path& folder, int wins) {
    test::HarnessOptions options;
    options.dataDir = folder / "data";
    test::Harness h(options);
    h.engine().settings().setInt(std::string(kScene) + "_Win", wins);
    h.engine().settings().flush();
}

TEST(ImposterAutoplay, TheWinBotClearsTheCrowdOfLevelOneFromAFreshDataFolder) {
    test::TempDir dir;
    test::AutoplayRun run;
    ASSERT_TRUE(Play(dir.path(), "win", "7", run));
    EXPECT_EQ(run.Setting("17_Imposter_Win"), 1);
    EXPECT_EQ(run.Setting("17_Imposter_Lose"), 0);
    EXPECT_EQ(run.Setting("Star"), 1);
    EXPECT_EQ(run.Setting("Cash"), 100);
}

TEST(ImposterAutoplay, TheLoseBotLosesLevelOneWithoutAStar) {
    test::TempDir dir;
    test::AutoplayRun run;
    ASSERT_TRUE(Play(dir.path(), "lose", "7", run));
    EXPECT_EQ(run.Setting("17_Imposter_Lose"), 1);
    EXPECT_EQ(run.Setting("17_Imposter_Win"), 0);
    EXPECT_EQ(run.Setting("Star"), 0);
    EXPECT_EQ(run.dump["controllers"]["shell"]["GameStateVal"], "MainMenu") << "home after the one level";
}

TEST(ImposterAutoplay, EveryBotEndsALaterLevelWithExactlyOneResult) {
    for (const char* mode : {"win", "lose", "random"}) {
        SCOPED_TRACE(mode);
        test::TempDir dir;
        StoreWins(dir.path(), 4);
        test::AutoplayRun run;
        ASSERT_TRUE(Play(dir.path(), mode, "11", run));
        EXPECT_EQ(run.Setting("17_Imposter_Win") - 4 + run.Setting("17_Imposter_Lose"), 1);
    }
}

TEST(ImposterAutoplay, RandomSteeringOverManySeedsStoresAtMostOneResult) {
    for (const char* seed : {"1", "2", "3", "4", "5", "6", "8", "9"}) {
        SCOPED_TRACE(seed);
        test::TempDir dir;
        test::AutoplayRun run;
        ASSERT_TRUE(Play(dir.path(), "random", seed, run, "90"));
        EXPECT_LE(run.Setting("17_Imposter_Win") + run.Setting("17_Imposter_Lose"), 1);
    }
}

TEST(ImposterAutoplay, ARecordedLevelReplaysToTheSameStoredSettings) {
    test::TempDir dir;
    const auto inputs = dir.path() / "inputs.jsonl";
    std::vector<std::string> record = Args(dir.path() / "a", "win", "5", "90");
    record.insert(record.end(), {"--record", inputs.string()});
    nlohmann::json first, second;
    ASSERT_TRUE(test::RunForStateDump(record, dir.path() / "a" / "s.json", first));
    ASSERT_EQ(first["settings"]["17_Imposter_Win"]["value"], 1);
    const std::vector<std::string> replay = {"--headless",   "--offline",
                                             "--scene",      kScene,
                                             "--seed",       "5",
                                             "--fixed-dt",   "0.02",
                                             "--seconds",    "90",
                                             "--data-dir",   (dir.path() / "b" / "data").string(),
                                             "--input",      inputs.string(),
                                             "--dump-state", (dir.path() / "b" / "s.json").string()};
    ASSERT_TRUE(test::RunForStateDump(replay, dir.path() / "b" / "s.json", second));
    for (auto* dump : {&first, &second})
        for (const char* key : {"UserID", "SessionStart"}) (*dump)["settings"].erase(key);
    EXPECT_EQ(first["settings"], second["settings"]);
}

TEST(ImposterAutoplay, AStateDumpDuringPlayShowsTheHunt) {
    test::TempDir dir;
    test::AutoplayRun run;
    ASSERT_TRUE(Play(dir.path(), "win", "7", run, "6"));
    const auto& game = run.dump["controllers"][kScene];
    EXPECT_EQ(game["MyStateVal"], "Playing");
    EXPECT_EQ(game["Level"], 0);
    EXPECT_EQ(game["NumberEnemy"], 6);
    EXPECT_LT(game["TimePlay"].get<double>(), 40.0);
    EXPECT_LE(game["EnemiesLeft"].get<int>(), 6);
    EXPECT_EQ(game["PlayerDead"], false);
    EXPECT_EQ(run.dump["controllers"]["17_Imposter_Bot"]["mode"], "win");
}

}  // namespace
