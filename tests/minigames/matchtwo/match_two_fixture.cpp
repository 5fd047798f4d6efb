/*
 * Brings Match Two up inside a test harness and plays it through simulated taps and stepped
 * frames. The win count goes into the settings before the run begins, and the harness is handed
 * over only once the controller exists and the scene change has ended. The other helpers work
 * through that harness and the controller's static instance, so Open has to succeed before they
 * are called.
 */
#include "tests/minigames/matchtwo/match_two_fixture.h"

#include "app/build_list.h"
#include "platform/storage/settings.h"
#include "shell/flow/main_game_controller.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"

namespace test {

std::unique_ptr<Harness> OpenMatchTwo(int wins) {
    HarnessOptions options;
    options.buildList = true;
    auto harness = std::make_unique<Harness>(options);
    harness->engine().settings().setInt("14_Match_Two_Win", wins);
    EXPECT_TRUE(app::beginRun(harness->engine(), "14_Match_Two"));
    const bool up = harness->stepUntil(
        [] {
            return MatchTwo_Controller::MyInstance && MainGameController::Instance &&
                   !MainGameController::Instance->IsChangingScene();
        },
        10);
    EXPECT_TRUE(up) << "Match Two did not come up";
    return up ? std::move(harness) : nullptr;
}

void MatchTwoTest::Open(int wins) {
    h = OpenMatchTwo(wins);
    // A failed ASSERT leaves only this function, so the test body carries on with h null.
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
    WaitForLids();
}

void MatchTwoTest::TapCell(int index) {
    h->tap("MatchTwo_Item_" + std::to_string(index));
}

void MatchTwoTest::OpenCell(int index) {
    TapCell(index);
    // Waits for the end of Opening, not for Opened, because a mismatch sends the cell straight on
    // to Closing.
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

// The board 1, 2, 2, 1 gives a = 0, b = 1, c = 3. Matched cells hold -1 and would compare equal,
// so call this before a pair is found.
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
