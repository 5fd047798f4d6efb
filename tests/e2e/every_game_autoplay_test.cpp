// What the mini-games do alike when their bots play them headless, one table of games per case: level 1
// won and lost from a fresh data folder, the state dump in play, a later level ending with exactly one
// result, random play over many seeds, and a recorded level replayed. Each game's own file keeps what is
// its own.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/arcade_autoplay_run.h"
#include "tests/support/harness.h"

namespace {

const char* const kEveryGame[] = {"2_Red_Light",      "10_Glass_Bridge", "13_Tug_Of_War",
                                  "1_Floor_Topic",    "14_Match_Two",    "16_Memorize",
                                  "15_Dodge_Bullets", "17_Imposter",     "18_Baby_Run"};

// "13_Tug_Of_War" -> "Tug_Of_War", for the cases' names.
std::string ShortName(const char* scene) {
    return std::string(scene).substr(scene[1] == '_' ? 2 : 3);
}

std::string WinKey(const char* scene) {
    return std::string(scene) + "_Win";
}
std::string LoseKey(const char* scene) {
    return std::string(scene) + "_Lose";
}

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

INSTANTIATE_TEST_SUITE_P(Games, EveryGameAutoplay, ::testing::ValuesIn(kEveryGame),
                         [](const auto& info) { return ShortName(info.param); });

// Level 1 from a fresh data folder: the win bot wins it and the lose bot loses it, one result stored.
struct FreshLevel {
    const char* scene;
    const char* mode;  // "win" or "lose"
    const char* seed;
    const char* seconds;
    bool fixedStep;         // offline on a frame of 0.02 s, else on the run's own frame time
    bool paid;              // a win pays a star and 100 cash, a loss no star
    bool home;              // the shell is back on the main menu after the one level
    const char* wonRecord;  // a stored count of the game's that a win sets to 1 (none when null)
};

class FreshLevelAutoplay : public ::testing::TestWithParam<FreshLevel> {};

void PrintTo(const FreshLevel& c, std::ostream* os) {
    *os << c.scene << " " << c.mode << " seed " << c.seed;
}

TEST_P(FreshLevelAutoplay, TheWinBotWinsLevelOneAndTheLoseBotLosesIt) {
    const FreshLevel& c = GetParam();
    const bool win = std::string(c.mode) == "win";
    test::TempDir dir;
    test::AutoplayRun run;
    if (c.fixedStep) {
        ASSERT_TRUE(test::PlayFixedStep(c.scene, dir.path(), c.mode, c.seed, run, c.seconds));
    } else {
        ASSERT_TRUE(test::RunAutoplay(c.scene, c.mode, c.seed, c.seconds, run));
    }
    EXPECT_EQ(run.Setting(WinKey(c.scene)), win ? 1 : 0);
    EXPECT_EQ(run.Setting(LoseKey(c.scene)), win ? 0 : 1);
    if (c.paid) {
        EXPECT_EQ(run.Setting("Star"), win ? 1 : 0);
        if (win) {
            EXPECT_EQ(run.Setting("Cash"), 100);
        }
    }
    if (c.home) {
        EXPECT_EQ(run.dump["controllers"]["shell"]["GameStateVal"], "MainMenu") << "home after the level";
    }
    if (c.wonRecord && win) {
        EXPECT_EQ(run.Setting(c.wonRecord), 1) << c.wonRecord;
    }
}

// clang-format off
const FreshLevel kFreshLevels[] = {
    // scene               mode    seed  seconds fixed  paid   home   record of the game's
    {"2_Red_Light",        "win",  "3",  "200",  true,  true,  false, "Game2_Game_Record"},
    {"2_Red_Light",        "lose", "3",  "200",  true,  true,  true,  nullptr},
    {"10_Glass_Bridge",    "win",  "3",  "200",  true,  true,  false, nullptr},
    {"10_Glass_Bridge",    "lose", "3",  "200",  true,  true,  false, nullptr},
    {"13_Tug_Of_War",      "win",  "7",  "200",  false, true,  false, nullptr},
    {"13_Tug_Of_War",      "lose", "7",  "200",  false, true,  true,  nullptr},
    {"1_Floor_Topic",      "win",  "4",  "200",  true,  true,  false, nullptr},
    {"1_Floor_Topic",      "lose", "4",  "200",  true,  true,  true,  nullptr},
    {"14_Match_Two",       "win",  "7",  "90",   false, true,  false, nullptr},
    {"14_Match_Two",       "lose", "7",  "90",   false, true,  true,  nullptr},
    {"16_Memorize",        "win",  "3",  "120",  false, false, false, nullptr},
    {"16_Memorize",        "lose", "3",  "120",  false, false, false, nullptr},
    // The dodging bot wins at every seed.
    {"15_Dodge_Bullets",   "win",  "1",  "200",  true,  true,  true,  nullptr},
    {"15_Dodge_Bullets",   "win",  "2",  "200",  true,  true,  true,  nullptr},
    {"15_Dodge_Bullets",   "win",  "3",  "200",  true,  true,  true,  nullptr},
    {"15_Dodge_Bullets",   "win",  "4",  "200",  true,  true,  true,  nullptr},
    {"15_Dodge_Bullets",   "lose", "3",  "200",  true,  true,  false, nullptr},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Games, FreshLevelAutoplay, ::testing::ValuesIn(kFreshLevels), [](const auto& info) {
    return ShortName(info.param.scene) + "_" + info.param.mode + "_seed" + info.param.seed;
});

// A level past the first ends with exactly one result whichever bot plays it. The level is reached from
// stored wins entered with --scene, or, where a game's own wins must be earned, by a win-bot run first.
struct LaterLevel {
    const char* scene;
    int wins;  // levels won before the run
    const char* seed;
    std::vector<const char*> modes;
    bool winBotWins;           // the win bot's result is a win
    bool loseBotLoses;         // the lose bot's result is a loss
    const char* earnedAtSeed;  // the wins are played at this seed instead of stored (null: stored)
};

class LaterLevelAutoplay : public ::testing::TestWithParam<LaterLevel> {};

void PrintTo(const LaterLevel& c, std::ostream* os) {
    *os << c.scene << " after " << c.wins << " wins";
}

TEST_P(LaterLevelAutoplay, EveryBotEndsItWithExactlyOneResult) {
    const LaterLevel& c = GetParam();
    for (const char* mode : c.modes) {
        SCOPED_TRACE(std::string(mode) + " on level " + std::to_string(c.wins + 1));
        test::TempDir dir;
        test::AutoplayRun run;
        if (c.earnedAtSeed) {
            ASSERT_TRUE(test::PlayFixedStep(c.scene, dir.path(), "win", c.earnedAtSeed, run));
            ASSERT_EQ(run.Setting(WinKey(c.scene)), c.wins);
        } else {
            test::StoreSetting(dir.path(), WinKey(c.scene), c.wins);
        }
        ASSERT_TRUE(test::PlayFixedStep(c.scene, dir.path(), mode, c.seed, run));
        EXPECT_EQ(run.Setting(WinKey(c.scene)) - c.wins + run.Setting(LoseKey(c.scene)), 1);
        if (c.winBotWins && std::string(mode) == "win") {
            EXPECT_EQ(run.Setting(WinKey(c.scene)), c.wins + 1);
        }
        if (c.loseBotLoses && std::string(mode) == "lose") {
            EXPECT_EQ(run.Setting(LoseKey(c.scene)), 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Games, LaterLevelAutoplay,
    ::testing::Values(LaterLevel{"18_Baby_Run", 3, "11", {"win", "lose"}, false, false, nullptr},
                      LaterLevel{"17_Imposter", 4, "11", {"win", "lose"}, false, false, nullptr},
                      LaterLevel{
                          "13_Tug_Of_War", 6, "3", {"win", "lose"}, true, true, nullptr},  // fastest sweep
                      // Left locked in the menu: the random run's monkey, which taps the menu after the
                      // level, cannot enter it again.
                      LaterLevel{"10_Glass_Bridge", 7, "5", {"win", "lose", "random"}, true, true, nullptr},
                      LaterLevel{"1_Floor_Topic", 4, "6", {"win"}, false, true, nullptr},
                      LaterLevel{"1_Floor_Topic", 6, "6", {"lose"}, false, true, nullptr},
                      LaterLevel{"1_Floor_Topic", 9, "6", {"win", "lose"}, false, true, nullptr},
                      LaterLevel{"1_Floor_Topic", 12, "6", {"win"}, false, true, nullptr},
                      LaterLevel{"15_Dodge_Bullets", 1, "6", {"win", "lose"}, false, false, "5"}),
    [](const auto& info) {
        return ShortName(info.param.scene) + "_" + std::to_string(info.param.wins) + "Won";
    });

// The random bot taps anything, retry and next included, so it may play several levels. At every seed what
// it stores is bounded as the row says, and a game's own count of matches, where it keeps one, counts them.
enum class Bound {
    OneResultPerLevelPlayed,
    OneResult,  // the game goes home after its level and stays there
    NotChecked,
};

struct RandomPlay {
    const char* scene;
    int seeds;  // played from 1, fewer under the sanitizers
    const char* seconds;
    Bound bound;
    const char* matchRecord;  // a stored count of the game's that equals its results (none when null)
};

class RandomAutoplay : public ::testing::TestWithParam<RandomPlay> {};

void PrintTo(const RandomPlay& c, std::ostream* os) {
    *os << c.scene << " over " << c.seeds << " seeds";
}

TEST_P(RandomAutoplay, TheRandomBotStoresNoMoreResultsThanItPlayedAtAnySeed) {
    const RandomPlay& c = GetParam();
    for (int seed = 1; seed <= test::SeedsToPlay(c.seeds); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        test::TempDir dir;
        test::AutoplayRun run;
        int levels = 0;
        ASSERT_TRUE(test::PlayRandom(c.scene, dir.path(), std::to_string(seed), c.seconds, run, levels));
        const int results = run.Setting(WinKey(c.scene)) + run.Setting(LoseKey(c.scene));
        if (c.bound == Bound::OneResultPerLevelPlayed) {
            EXPECT_LE(results, levels);
        }
        if (c.bound == Bound::OneResult) {
            EXPECT_LE(results, 1);
        }
        if (c.matchRecord) {
            EXPECT_EQ(run.Setting(c.matchRecord), results) << c.matchRecord;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Games, RandomAutoplay,
    ::testing::Values(RandomPlay{"18_Baby_Run", 8, "200", Bound::OneResultPerLevelPlayed, nullptr},
                      RandomPlay{"17_Imposter", 8, "200", Bound::OneResultPerLevelPlayed, nullptr},
                      RandomPlay{"15_Dodge_Bullets", 8, "200", Bound::OneResultPerLevelPlayed, nullptr},
                      RandomPlay{"13_Tug_Of_War", 8, "200", Bound::OneResultPerLevelPlayed, nullptr},
                      RandomPlay{"1_Floor_Topic", 10, "90", Bound::OneResult, nullptr},
                      RandomPlay{"10_Glass_Bridge", 12, "200", Bound::OneResult, nullptr},
                      RandomPlay{"2_Red_Light", 8, "120", Bound::NotChecked, "Game2_Game_Record"}),
    [](const auto& info) { return ShortName(info.param.scene); });

// A level recorded with --record during a win-bot run, replayed with --input on the same seed, stores the
// same.
struct Replay {
    const char* scene;
    const char* seed;
    const char* seconds;
};

class ReplayedAutoplay : public ::testing::TestWithParam<Replay> {};

void PrintTo(const Replay& c, std::ostream* os) {
    *os << c.scene << " seed " << c.seed;
}

TEST_P(ReplayedAutoplay, ARecordedLevelReplaysToTheSameStoredSettings) {
    const auto [scene, seed, seconds] = GetParam();
    EXPECT_TRUE(test::ReplaysToTheSameSettings(scene, seed, seconds));
}

INSTANTIATE_TEST_SUITE_P(Games, ReplayedAutoplay,
                         ::testing::Values(Replay{"18_Baby_Run", "5", "60"}, Replay{"17_Imposter", "5", "90"},
                                           Replay{"2_Red_Light", "9", "90"},
                                           Replay{"13_Tug_Of_War", "5", "60"},
                                           Replay{"1_Floor_Topic", "8", "60"},
                                           Replay{"10_Glass_Bridge", "9", "200"},
                                           Replay{"15_Dodge_Bullets", "9", "200"}),
                         [](const auto& info) { return ShortName(info.param.scene); });

}  // namespace
