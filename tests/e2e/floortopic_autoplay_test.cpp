// The floor game played by its autoplay bot in the real executable: a state dump taken during play shows the
// flow. What every game does alike is in the tables of every_game_autoplay_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/arcade_autoplay_run.h"
#include "tests/support/harness.h"

namespace {

constexpr const char* kScene = "1_Floor_Topic";

// The game run headless on a fixed frame time in `data`, its dump read back.
::testing::AssertionResult RunLevel(const std::filesystem::path& data, const char* mode,
                                    const std::string& seed, const char* seconds, test::AutoplayRun& out) {
    const auto dump = data.parent_path() / (data.filename().string() + "-dump.json");
    std::vector<std::string> args = {"--headless", "--offline",   "--scene",      kScene,       "--seed",
                                     seed,         "--fixed-dt",  "0.02",         "--seconds",  seconds,
                                     "--data-dir", data.string(), "--dump-state", dump.string()};
    args.insert(args.end(), {"--autoplay", mode});
    return test::RunForStateDump(args, dump, out.dump);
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

}  // namespace
