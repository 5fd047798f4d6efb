/*
 * Brings Match Two up for the tests and plays it by stepping the game between taps. A test opens
 * the level, starts it, then taps cells by index, while the waiting helpers poll the states of the
 * controller and its cells.
 */
#include "tests/minigames/matchtwo/match_two_fixture.h"

#include "platform/storage/settings.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "tests/support/mini_game_entry.h"

namespace test {

std::unique_ptr<Harness> OpenMatchTwo(int wins) {
    std::unique_ptr<Harness> harness;
    MiniGameEntry entry{.scene = "14_Match_Two", .wins = wins};
    entry.ready = [] { return static_cast<bool>(MatchTwo_Controller::MyInstance); };
    const auto entered = EnterMiniGame(harness, entry);
    EXPECT_TRUE(entered) << "Match Two did not come up";
    return entered ? std::move(harness) : nullptr;
}

void MatchTwoTest::Open(int wins) {
    h = OpenMatchTwo(wins);
    // A fatal assertion returns from this helper only; the caller needs ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    ASSERT_TRUE(h);
}

void MatchTwoTest::Start() {
    ASSERT_TRUE(MainUI::Instance && MainUI::Instance->InGameUI);
    MainUI::Instance->InGameUI->OnClickTapToPlay();
}

bool MatchTwoTest::StepTo(GameState_ state) {
    return h->stepUntil([&] { return game().MyStateVal == state; }, 90);
}

void MatchTwoTest::StartPlaying() {
    Start();
    ASSERT_TRUE(StepTo(GameState_::Playing));
    // Playing can begin with lids still closing, and a closing lid ignores taps.
    WaitForLids();
}

void MatchTwoTest::TapCell(int index) {
    h->tap("MatchTwo_Item_" + std::to_string(index));
}

void MatchTwoTest::OpenCell(int index) {
    TapCell(index);
    // Any state but Opening ends the wait, so a tap the cell ignored passes here too.
    ASSERT_TRUE(h->stepUntil([&] { return cell(index).MyStateVal != CellState::Opening; }, 2))
        << "cell " << index << " is still opening";
}

void MatchTwoTest::WaitForLids() {
    ASSERT_TRUE(h->stepUntil(
        [&] {
            for (const auto& item : game().MatchTwoItems)
                if (item->MyStateVal == CellState::Opening || item->MyStateVal == CellState::Closing)
                    return false;
            return true;
        },
        2));
}

// Call it before any pair is matched, since matched cells hold -1 and would count as equal
// pictures. Values {1, 2, 2, 1} give a = 0, c = 3, b = 1.
MatchTwoTest::Trio MatchTwoTest::FindTrio() const {
    const auto& values = game().ListMatchTwos;
    const int cells = static_cast<int>(values.size());
    for (int a = 0; a < cells; ++a)
        for (int c = a + 1; c < cells; ++c)
            if (values[a] == values[c])
                for (int b = 0; b < cells; ++b)
                    if (values[b] != values[a]) return {a, b, c};
    ADD_FAILURE() << "no two pictures on the board";
    return {0, 1, 2};
}

}  // namespace test
