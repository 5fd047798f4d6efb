// The floor game played by its autoplay bot in the real executable: from a fresh data folder the win bot wins
// level 1 and the lose bot loses it; with wins already stored every bot run of a later level ends with
// exactly one result; the random bot never crashes and stores at most one result; a state dump taken during
// play shows the flow; a recorded run replayed ends with the same stored settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/storage/settings.h"
#include "tests/e2e/arcade_autoplay_run.h"
#include "tests/support/harness.h"

namespace {

constexpr const char* kScene = "1_Floor_Topic";

// The game run headless on a fixed frame time in `data`, its dump read back.
::testing::AssertionResult RunLevel(const std::filesystem::path& data, const char* mode,
                                    const std::string& seed, const char* seconds, test::AutoplayRun& out,
                                    std::vector<std::string> extra = {}) {
    const auto dump = data.parent_path() / (data.filename().string() + "-dump.json");
    std::vector<std::string> args = {"--headless", "--offline",   "--scene",      kScene,       "--seed",
                                     seed,         "--fixed-dt",  "0.02",         "--seconds",  seconds,
                                     "--data-dir", data.string(), "--dump-state", dump.string()};
    if (mode) args.insert(args.end(), {"--autoplay", mode});
    args.insert(args.end(), extra.begin(), extra.end());
    return test::RunForStateDump(args, dump, out.dump);
}

void StoreWins(const std::filesystem::path& data, int wins) {
    std::filesystem::create_directories(data);
    auto settings = engine::Settings::open(data / "settings.sqlite3");
    settings->setInt(std::string(kScene) + "_Win", wins);
    settings->flush();
}

int Results(const test::AutoplayRun& run) {
    return run.Setting(std::string(kScene) + "_Win") + run.Setting(std::string(kScene) + "_Lose");
}

TEST(FloorTopicAutoplay, TheWinBotWinsLevelOneFromAFreshDataFolder) {
    test::TempDir dir;
    test::AutoplayRun run;
    ASSERT_TRUE(RunLevel(dir.path() / "data", "win", "4", "200", run));
    EXPECT_EQ(run.Setting("1_Floor_Topic_Win"), 1);
    EXPECT_EQ(run.Setting("1_Floor_Topic_Lose"), 0);
    EXPECT_EQ(run.Setting("Star"), 1);
    EXPECT_EQ(run.Setting("Cash"), 100);
}

TEST(FloorTopicAutoplay, TheLoseBotStaysOnACellThatBreaks) {
    test::TempDir dir;
    test::AutoplayRun run;
    ASSERT_TRUE(RunLevel(dir.path() / "data", "lose", "4", "200", run));
    EXPECT_EQ(run.Setting("1_Floor_Topic_Lose"), 1);
    EXPECT_EQ(run.Setting("1_Floor_Topic_Win"), 0);
    EXPECT_EQ(run.Setting("Star"), 0);
    EXPECT_EQ(run.dump["controllers"]["shell"]["GameStateVal"], "MainMenu") << "home after the one level";
}

TEST(FloorTopicAutoplay, EveryBotRunOfALaterLevelEndsWithExactlyOneResult) {
    const struct {
        int wins;
        const char* mode;
    } cases[] = {{4, "win"}, {9, "win"}, {12, "win"}, {6, "lose"}, {9, "lose"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " on level " + std::to_string(c.wins + 1));
        test::TempDir dir;
        StoreWins(dir.path() / "data", c.wins);
        test::AutoplayRun run;
        ASSERT_TRUE(RunLevel(dir.path() / "data", c.mode, "6", "200", run));
        EXPECT_EQ(Results(run), c.wins + 1);
        if (std::string(c.mode) == "lose") {
            EXPECT_EQ(run.Setting("1_Floor_Topic_Lose"), 1);
        }
    }
}

TEST(FloorTopicAutoplay, TheRandomBotNeverStoresMoreThanOneResult) {
    for (int seed = 1; seed <= test::SeedsToPlay(10); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        test::TempDir dir;
        test::AutoplayRun run;
        ASSERT_TRUE(RunLevel(dir.path() / "data", "random", std::to_string(seed), "90", run));
        EXPECT_LE(Results(run), 1);
    }
}

TEST(FloorTopicAutoplay, AStateDumpDuringPlayShowsTheFlow) {
    test::TempDir dir;
    test::AutoplayRun run;
    ASSERT_TRUE(RunLevel(dir.path() / "data", "lose", "4", "4", run));
    const auto& game = run.dump["controllers"][kScene];
    ASSERT_TRUE(game.is_object()) << run.dump["controllers"].dump();
    EXPECT_EQ(game["level"], 1);
    EXPECT_TRUE(game["IsTappedToPlay"].get<bool>());
    EXPECT_EQ(game["botsInLevel"], 3);
    // Four seconds in, the round shows its topic: the countdown before the shake runs (6 s on level 1).
    EXPECT_EQ(game["state"], "SHOW_TOPIC");
    EXPECT_GT(game["clock"].get<double>(), 0.0);
    EXPECT_LE(game["clock"].get<double>(), 6.0);
    EXPECT_EQ(game["botsAlive"], 3);
    EXPECT_EQ(game["player"], "IN_BATTLE");
    EXPECT_FALSE(game["judged"].get<bool>());
    EXPECT_FALSE(game["topic"].get<std::string>().empty());
    const std::string cells = game["topicCells"].get<std::string>();
    ASSERT_FALSE(cells.empty()) << "the topic stands on at least one cell";
    for (size_t at = 0; at <= cells.size();) {
        const size_t comma = std::min(cells.find(',', at), cells.size());
        const int cell = std::stoi(cells.substr(at, comma - at));
        EXPECT_GE(cell, 0);
        EXPECT_LT(cell, 9) << "a cell of the 3 x 3 floor";
        at = comma + 1;
    }
    EXPECT_EQ(run.dump["controllers"]["1_Floor_Topic_Bot"]["mode"], "lose");
}

TEST(FloorTopicAutoplay, ARecordedLevelReplayedEndsWithTheSameStoredSettings) {
    test::TempDir dir;
    const auto inputs = dir.path() / "inputs.jsonl";
    test::AutoplayRun recorded, replayed;
    ASSERT_TRUE(RunLevel(dir.path() / "a", "win", "8", "60", recorded, {"--record", inputs.string()}));
    ASSERT_EQ(Results(recorded), 1);
    ASSERT_TRUE(RunLevel(dir.path() / "b", nullptr, "8", "60", replayed, {"--input", inputs.string()}));
    auto settings = [](const test::AutoplayRun& run) {
        nlohmann::json s = run.dump["settings"];
        s.erase("UserID");  // made fresh for each data folder
        return s;
    };
    EXPECT_EQ(settings(recorded), settings(replayed));
}

}  // namespace
