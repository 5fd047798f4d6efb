// Memorize played through the real taps: the level tables, the player's turn, wrong and repeated lamps,
// taps out of turn, the marks and the wave label, the ending and values the scene gets wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "minigames/arcade/memorize/ui_item.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "shell/progress/data_manager.h"
#include "tests/minigames/memorize/memorize_fixture.h"

namespace test {
namespace {

// Short tables of different lengths, so a level can lie beyond one table and inside the other.
void TwoShortTables(Memorize_Controller& game) {
    // The lights table ends at index 1 and the waves table at index 2. With two levels won, the
    // lights fall back to the last entry, 5, while the waves still read an entry of their own, 6.
    game.ListLightsBylevel = {3, 5};
    game.ListWavesBylevel = {2, 4, 6};
}

// Looks the record up anew at each call, so checks before and after an ending see the counts of
// that moment. Neither pointer is tested, so call it only once Open() has succeeded.
const GamePlayData& Record() {
    return *DataManager::Instance->GetGamePlayData(Memorize_Controller::kSceneName);
}

// Turns lamp numbers into effect names in the same order with repeats kept, so that the result
// compares directly with Sounds(): {2, 2, 3} gives Yellow, Yellow, Green.
std::vector<std::string> NamesOf(const std::vector<int>& lamps) {
    std::vector<std::string> names;
    for (const int val : lamps) names.push_back(LampSound(val));
    return names;
}

// One row of the level check: `wins` is the number of levels already won and also the level index
// expected, and the other two are what TwoShortTables must yield for it.
struct LevelCase {
    int wins;
    int lights;
    int waves;
};

class MemorizeLevels : public MemorizeTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(MemorizeLevels, TheTablesGiveLightsAndWavesAndTheLastEntryServesHigherLevels) {
    const LevelCase c = GetParam();
    // A fatal assertion inside Open() returns from Open() alone. The wrapper ends the test as
    // well, before game() dereferences an instance that may not be there.
    ASSERT_NO_FATAL_FAILURE(Open(c.wins, TwoShortTables));
    EXPECT_EQ(game().Level(), c.wins);
    EXPECT_EQ(game().numberLight, c.lights);
    EXPECT_EQ(game().numberWave, c.waves);
    EXPECT_EQ(ui().WaveInfo->text, "<color=green>0</color>/" + std::to_string(c.waves));
    // Only the first `lights` marks are checked, so a row holding more marks than the level needs
    // would pass too. The size is asserted first because the loop reads the marks by index.
    ASSERT_GE(ui().MemorizeUIItems.size(), static_cast<size_t>(c.lights));
    for (int i = 0; i < c.lights; ++i) EXPECT_EQ(MarkColor(i), ui().Colors[0]) << "mark " << i;
    EXPECT_FALSE(ui().Message->gameObject()->activeSelf());
}

// The generator names a case after its wins, such as Won40, so two cases with the same wins would
// clash: test names in a suite must differ.
INSTANTIATE_TEST_SUITE_P(Tables, MemorizeLevels,
                         ::testing::Values(LevelCase{0, 3, 2}, LevelCase{1, 5, 4},
                                           LevelCase{2, 5, 6},    // beyond the lights table only
                                           LevelCase{40, 5, 6}),  // beyond both
                         [](const auto& info) { return "Won" + std::to_string(info.param.wins); });

TEST_F(MemorizeTest, MarksForALongerSequenceAreCopiesOfTheFirstInACentredRow) {
    ASSERT_NO_FATAL_FAILURE(Open(1, TwoShortTables));  // five lights; the scene places one mark
    const auto& marks = ui().MemorizeUIItems;
    ASSERT_EQ(marks.size(), 5u);
    // The first mark is the reference for the rest: every mark must share its parent, and a lone
    // scene mark has to be joined by four more for five lights.
    const engine::GameObject& first = *marks[0]->gameObject();
    std::vector<float> xs;
    for (const auto& mark : marks) {
        ASSERT_TRUE(mark);
        EXPECT_EQ(mark->gameObject()->parent(), first.parent());
        EXPECT_NE(mark->gameObject()->prefab(), nullptr) << "made by the first mark's builder";
        ASSERT_TRUE(mark->Color);
        EXPECT_EQ(mark->Color->gameObject()->parent(), mark->gameObject()) << "each copy has its own slot";
        xs.push_back(engine::RectTransform::of(*mark->gameObject())->anchoredPosition.x);
    }
    // Of five marks the third is the middle one, so it stands at 0 with two on each side at one
    // and two times MarkSpacing.
    EXPECT_FLOAT_EQ(xs[2], 0) << "the row is centred";
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_FLOAT_EQ(xs[i] - xs[i - 1], ui().MarkSpacing);
}

// Plays a whole level of two waves with three lights each, then checks that the win is recorded
// only when the ending has run, and once.
TEST_F(MemorizeTest, RepeatingEveryWaveWinsWithTheMarksFilledInTheLampColours) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    for (int wave = 0; wave < game().numberWave; ++wave) {
        ASSERT_TRUE(StepTo(LevelState::WaitingPlayerInput)) << "wave " << wave;
        // Taken as a copy because the last tap of a wave draws the next sequence into ListVal
        // while the loop and the colour check still read this one.
        const std::vector<int> sequence = game().ListVal;
        ASSERT_EQ(sequence.size(), 3u);
        for (size_t i = 0; i < sequence.size(); ++i) {
            TapLamp(sequence[i]);
            // The last tap of a wave draws the next one in the same frame, which empties the row again; after
            // the last wave the full row stays.
            if (i + 1 < sequence.size() || wave + 1 == game().numberWave) {
                EXPECT_EQ(MarkColor(static_cast<int>(i)), ui().Colors[static_cast<size_t>(sequence[i])]);
            }
        }
        // curWave counts the waves completed, so it is already one ahead of the loop index after
        // the last tap.
        EXPECT_EQ(game().curWave, wave + 1);
        EXPECT_EQ(ui().WaveInfo->text, "<color=green>" + std::to_string(wave + 1) + "</color>/2");
    }
    EXPECT_EQ(game().MyStateVal, LevelState::WaitingWin);
    EXPECT_EQ(Record().Win, 0) << "the result waits for the two ending steps";
    // Cleared here so that the count of Win1 below covers the ending alone and not the sounds of
    // the taps.
    ClearSounds();
    ASSERT_TRUE(StepTo(LevelState::Stopped));
    EXPECT_EQ(Record().Win, 1);
    EXPECT_EQ(Record().Lose, 0);
    EXPECT_EQ(std::count(Sounds().begin(), Sounds().end(), "Win1"), 1);
    EXPECT_TRUE(MainUI::Instance->InGameUI->Victory->activeSelf());
}

TEST_F(MemorizeTest, AWrongFirstTapLosesAtOnceWithTheLampsSoundThenWrong) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    ASSERT_TRUE(StepTo(LevelState::WaitingPlayerInput));
    const int shown = game().ListVal[0];
    // Gives a lamp that exists and differs from the one shown: 1 becomes 2, 2 becomes 3 and 3
    // wraps round to 1.
    const int wrong = shown % 3 + 1;
    ClearSounds();
    TapLamp(wrong);
    EXPECT_EQ(game().MyStateVal, LevelState::WaitingLose);
    // Fatal, because the lines below read the first two entries and later start a range at the
    // third, which a shorter log would not have.
    ASSERT_GE(Sounds().size(), 2u);
    EXPECT_EQ(Sounds()[0], LampSound(wrong));
    EXPECT_EQ(Sounds()[1], "Wrong");
    EXPECT_EQ(MarkColor(0), ui().Colors[0]) << "a wrong lamp fills no mark";
    EXPECT_FALSE(ui().Message->gameObject()->activeSelf());

    ASSERT_TRUE(StepTo(LevelState::Stopped));
    EXPECT_TRUE(game().EffectDead->activeSelf());
    // Leaves out the two sounds checked above. Comparing the whole remainder, and not searching in
    // it, also proves the order and that nothing else sounded during the ending.
    const std::vector<std::string> ending(Sounds().begin() + 2, Sounds().end());
    EXPECT_EQ(ending, (std::vector<std::string>{"Shoot", "Die3"}));
    EXPECT_EQ(Record().Lose, 1);
    EXPECT_EQ(Record().Win, 0);
    EXPECT_TRUE(MainUI::Instance->InGameUI->Failed->activeSelf());
}

TEST_F(MemorizeTest, TapsBeforeThePlayersTurnDoNothing) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    ClearSounds();
    // Every lamp in turn, all through the camera swing, the rise and the flashes.
    int next = 1;
    // The loop makes no step of its own, so game time moves only through TapLamp(). The limit on
    // the engine clock keeps a level that gets stuck from looping for ever.
    while (game().MyStateVal != LevelState::WaitingPlayerInput) {
        ASSERT_LT(h->engine().clock().time, 30) << "the player's turn never came";
        TapLamp(next);
        // Cycles 1, 2, 3, 1, so no single lamp is favoured and the right next lamp is tapped early
        // as well.
        next = next % 3 + 1;
    }
    // Compares the complete log with the sequence, so a tap that sounded its lamp would show up as
    // an extra name.
    EXPECT_EQ(Sounds(), NamesOf(game().ListVal)) << "only the flashes sounded, each once";
    EXPECT_EQ(game().curIndexVal, 0);
    EXPECT_EQ(game().curWave, 0);
    for (int i = 0; i < game().numberLight; ++i) EXPECT_EQ(MarkColor(i), ui().Colors[0]) << "mark " << i;
}

TEST_F(MemorizeTest, EachRepeatOfALampMustBeTapped) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    ASSERT_TRUE(StepTo(LevelState::WaitingPlayerInput));
    // Replaces the drawn sequence by one with a known repeat. This has to wait for the player's
    // turn, since the game draws and flashes its own sequence before it.
    game().ListVal = {2, 2, 3};
    TapLamp(2);
    // One tap advances the index by one, from 0 to 1, even though the next entry is the same lamp.
    // The second 2 is still due, which makes the 3 a wrong tap although it is in the sequence.
    EXPECT_EQ(game().curIndexVal, 1);
    EXPECT_EQ(MarkColor(0), ui().Colors[2]);
    EXPECT_EQ(MarkColor(1), ui().Colors[0]);
    TapLamp(3);  // skips the repeat
    EXPECT_EQ(game().MyStateVal, LevelState::WaitingLose);
}

TEST_F(MemorizeTest, TheRepeatedLampTappedAgainGoesOnToTheNextWave) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    ASSERT_TRUE(StepTo(LevelState::WaitingPlayerInput));
    game().ListVal = {1, 1, 1};
    // Three taps of the same lamp complete the first of two waves, so the level goes on instead of
    // ending.
    for (int i = 0; i < 3; ++i) TapLamp(1);
    EXPECT_EQ(game().curWave, 1);
    // Both states are accepted because the frames run by the last tap may already have taken the
    // game from drawing the sequence to showing it.
    EXPECT_TRUE(game().MyStateVal == LevelState::GenLights || game().MyStateVal == LevelState::ShowLights);
    EXPECT_TRUE(ui().Message->gameObject()->activeSelf());
    EXPECT_EQ(ui().Message->text, ui().Messages[0]);
}

TEST_F(MemorizeTest, TheMessagesTellWhenToWatchAndWhenToTap) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    ASSERT_TRUE(StepTo(LevelState::ShowLights));
    EXPECT_TRUE(ui().Message->gameObject()->activeSelf());
    EXPECT_EQ(ui().Message->text, ui().Messages[0]);
    ASSERT_TRUE(StepTo(LevelState::WaitingPlayerInput));
    EXPECT_EQ(ui().Message->text, ui().Messages[1]);
    // The two steps bracket the limit: 2.9 s into the turn the message is still up, and at 3.1 s
    // it is gone.
    h->stepSeconds(2.9);
    EXPECT_TRUE(ui().Message->gameObject()->activeSelf());
    h->stepSeconds(0.2);
    EXPECT_FALSE(ui().Message->gameObject()->activeSelf()) << "hidden three seconds into the turn";
    // Brings the turn to about 8.1 s without a tap, to show that the message does not come back
    // and that waiting alone does not lose.
    h->stepSeconds(5);
    EXPECT_FALSE(ui().Message->gameObject()->activeSelf());
    EXPECT_EQ(game().MyStateVal, LevelState::WaitingPlayerInput) << "there is no clock on the turn";
}

TEST_F(MemorizeTest, TheLampsRiseIntoPlaceBeforeTheFirstFlash) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // Checked before Start(), while the lamps still lie sunk by kRiseDepth. Reaching GenLights
    // afterwards must mean that the rise is complete, with each lamp at height 0.
    for (const auto& lamp : game().MemorizeItems)
        EXPECT_FLOAT_EQ(lamp->transform()->localPosition().y, -Memorize_Controller::kRiseDepth);
    Start();
    ASSERT_TRUE(StepTo(LevelState::GenLights));
    for (const auto& lamp : game().MemorizeItems) EXPECT_FLOAT_EQ(lamp->transform()->localPosition().y, 0);
}

TEST_F(MemorizeTest, ValuesTheGameCannotUseAreReplaced) {
    // Four faults at once: an empty table, a wave count of zero, a missing lamp and a lamp number
    // outside 1 to 3. They are set before the controller comes alive, so its own start-up has to
    // put them right.
    ASSERT_NO_FATAL_FAILURE(Open(0, [](Memorize_Controller& game) {
        game.ListLightsBylevel.clear();
        game.ListWavesBylevel = {0};
        game.MemorizeItems[1] = nullptr;  // the yellow lamp is missing
        game.MemorizeItems[2]->Val = 7;
    }));
    // The empty lights table yields 3 and the zero waves become 1. The third lamp's 7 becomes 3,
    // its place in the list counted from one.
    EXPECT_EQ(game().numberLight, 3);
    EXPECT_EQ(game().numberWave, 1);
    EXPECT_EQ(game().MemorizeItems[2]->Val, 3);
    Start();
    ASSERT_TRUE(StepTo(LevelState::WaitingPlayerInput));
    for (const int val : game().ListVal) EXPECT_NE(val, 2) << "only lamps that are there are flashed";
    // Walks a copy, so the loop does not depend on the taps leaving ListVal alone. With a single
    // wave, one pass through the sequence wins the level.
    for (const int val : std::vector<int>(game().ListVal)) TapLamp(val);
    EXPECT_EQ(game().MyStateVal, LevelState::WaitingWin);
}

}  // namespace
}  // namespace test
