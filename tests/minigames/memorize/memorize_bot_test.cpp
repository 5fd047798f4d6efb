// Memorize's autoplay bot, with the shell's menu bot tapping tap-to-play: the win bot repeats long sequences
// with lamps coming again and again, judging only by the lamps it sees light up; the lose bot loses with its
// first tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/arcade/memorize/bot.h"
#include "shell/progress/data_manager.h"
#include "tests/minigames/memorize/memorize_fixture.h"

namespace test {
namespace {

const GamePlayData& Record() {
    return *DataManager::Instance->GetGamePlayData(Memorize_Controller::kSceneName);
}

TEST_F(MemorizeTest, TheWinBotRepeatsLongSequencesWithRepeatedLamps) {
    ASSERT_NO_FATAL_FAILURE(Open(
        0,
        [](Memorize_Controller& game) {
            game.ListLightsBylevel = {8};
            game.ListWavesBylevel = {3};
        },
        "win"));
    std::vector<std::vector<int>> sequences;
    ASSERT_TRUE(h->stepUntil(
        [&] {
            if (game().IsWaitingPlayerInput() && (sequences.empty() || sequences.back() != game().ListVal))
                sequences.push_back(game().ListVal);
            return game().MyStateVal == LevelState::Stopped;
        },
        120));
    EXPECT_EQ(Record().Win, 1);
    EXPECT_EQ(Record().Lose, 0);
    bool repeat = false;
    for (const auto& sequence : sequences)
        for (size_t i = 1; i < sequence.size(); ++i) repeat = repeat || sequence[i] == sequence[i - 1];
    EXPECT_TRUE(repeat) << "no lamp came twice in a row: the case this test is for did not come up";
    const auto* bot = h->find<Memorize_Bot>();
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->Taps(), 3 * 8);
}

TEST_F(MemorizeTest, TheLoseBotLosesWithItsFirstTap) {
    ASSERT_NO_FATAL_FAILURE(Open(0, {}, "lose"));
    ASSERT_TRUE(h->stepUntil([&] { return game().MyStateVal == LevelState::Stopped; }, 60));
    EXPECT_EQ(Record().Lose, 1);
    EXPECT_EQ(Record().Win, 0);
    EXPECT_EQ(h->find<Memorize_Bot>()->Taps(), 1);
}

}  // namespace
}  // namespace test
