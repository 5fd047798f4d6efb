// What every mini-game does alike when its bot plays it headless from fresh data.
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

}  // namespace
