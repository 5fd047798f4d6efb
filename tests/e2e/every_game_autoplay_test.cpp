// What the mini-games do alike when their bots play them headless, one table of games per case: the state
// dump in play, a later level ending with exactly one result, random play storing at most one result per
// level, and a recorded level replayed. Each game's own file keeps what is its own.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/e2e/arcade_autoplay_run.h"
#include "tests/support/harness.h"

namespace {

const char* const kEveryGame[] = {"2_Red_Light",      "10_Glass_Bridge", "13_Tug_Of_War",
                                  "1_Floor_Topic",    "14_Match_Two",    "16_Memorize",
                                  "15_Dodge_Bullets", "17_Imposter",     "18_Baby_Run"};

class EveryGameAutoplay : public ::testing::TestWithParam<const char*> {};

// A tool reads every game's section alike: it opens with the state by name, the level and the clock.
TEST_P(EveryGameAutoplay, TheDumpInPlayOpensWithStateLevelAndClock) {
    const char* scene = GetParam();
    test::TempDir dir;
    test::AutoplayRun run;
    ASSERT_TRUE(test::PlayFixedStep(scene, dir.path(), "win", "3", run, "6"));
    const auto dump = nlohmann::ordered_json::parse(test::readFile(dir.path() / "s.json"));
    const auto& game = dump["controllers"][scene];
    ASSERT_TRUE(game.is_object() && game.size() >= 3) << dump["controllers"].dump();
    std::vector<std::string> opening;
    for (auto it = game.begin(); opening.size() < 3; ++it) opening.push_back(it.key());
    EXPECT_EQ(opening, (std::vector<std::string>{"state", "level", "clock"}));
    EXPECT_FALSE(game["state"].get<std::string>().empty());
    EXPECT_TRUE(game["level"].is_number_integer());
    EXPECT_TRUE(game["clock"].is_number());
}

INSTANTIATE_TEST_SUITE_P(Games, EveryGameAutoplay, ::testing::ValuesIn(kEveryGame), [](const auto& info) {
    return std::string(info.param).substr(info.param[1] == '_' ? 2 : 3);
});

// A level past the first, entered with --scene from stored wins, ends with one result whichever bot plays it.
struct LaterLevel {
    const char* scene;
    int wins;  // stored before the run
};

class LaterLevelAutoplay : public ::testing::TestWithParam<LaterLevel> {};

TEST_P(LaterLevelAutoplay, TheWinAndLoseBotsEndItWithExactlyOneResult) {
    const auto [scene, wins] = GetParam();
    for (const char* mode : {"win", "lose"}) {
        SCOPED_TRACE(mode);
        test::TempDir dir;
        test::StoreSetting(dir.path(), std::string(scene) + "_Win", wins);
        test::AutoplayRun run;
        ASSERT_TRUE(test::PlayFixedStep(scene, dir.path(), mode, "11", run));
        EXPECT_EQ(run.Setting(std::string(scene) + "_Win") - wins + run.Setting(std::string(scene) + "_Lose"),
                  1);
    }
}

INSTANTIATE_TEST_SUITE_P(Games, LaterLevelAutoplay,
                         ::testing::Values(LaterLevel{"18_Baby_Run", 3}, LaterLevel{"17_Imposter", 4}),
                         [](const auto& info) { return std::string(info.param.scene).substr(3); });

// The random bot taps anything, retry and next included, so it may play several levels: each stores at most
// one result, at every seed.
class RandomAutoplay : public ::testing::TestWithParam<const char*> {};

TEST_P(RandomAutoplay, TheRandomBotStoresAtMostOneResultPerLevelAtAnySeed) {
    for (int seed = 1; seed <= test::SeedsToPlay(8); ++seed) {
        SCOPED_TRACE(seed);
        EXPECT_TRUE(test::RandomRunStoresAtMostOneResultPerLevel(GetParam(), seed));
    }
}

INSTANTIATE_TEST_SUITE_P(Games, RandomAutoplay,
                         ::testing::Values("18_Baby_Run", "17_Imposter", "15_Dodge_Bullets", "13_Tug_Of_War"),
                         [](const auto& info) { return std::string(info.param).substr(3); });

// A level recorded with --record during a win-bot run, replayed with --input on the same seed, stores the
// same.
struct Replay {
    const char* scene;
    const char* seed;
    const char* seconds;
};

class ReplayedAutoplay : public ::testing::TestWithParam<Replay> {};

TEST_P(ReplayedAutoplay, ARecordedLevelReplaysToTheSameStoredSettings) {
    const auto [scene, seed, seconds] = GetParam();
    EXPECT_TRUE(test::ReplaysToTheSameSettings(scene, seed, seconds));
}

INSTANTIATE_TEST_SUITE_P(Games, ReplayedAutoplay,
                         ::testing::Values(Replay{"18_Baby_Run", "5", "60"},
                                           Replay{"17_Imposter", "5", "90"}),
                         [](const auto& info) { return std::string(info.param.scene).substr(3); });

}  // namespace
