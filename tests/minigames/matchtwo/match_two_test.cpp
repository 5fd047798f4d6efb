// Match Two driven through its real scene, headless: level scaling, the pair assignment, the matching rule
// under real taps, the clock and countdown, and the two-step endings that hand the result to the shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <vector>

#include "minigames/arcade/matchtwo/match_pop.h"
#include "minigames/arcade/matchtwo/ui.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "shell/flow/main_game_controller.h"
#include "shell/interface/focus_cover.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "shell/progress/data_manager.h"
#include "tests/minigames/matchtwo/match_two_fixture.h"

namespace {

using test::CellState;
using test::GameState_;
using test::MatchTwoTest;

float Yaw(const MatchTwo_Controller& game) {
    return game.AnimatorPlayer->transform()->parent()->localEulerAngles().y;
}

const GamePlayData& Record() {
    return *DataManager::Instance->GetGamePlayData("14_Match_Two");
}

TEST(MatchTwoLevels, RowsAndPlayTimeGrowWithTheWinsUpToTheirCaps) {
    struct Case {
        int wins, rows, seconds;
        const char* clock;
    };
    for (const Case c : {Case{0, 2, 40, "40:00"}, Case{1, 3, 44, "44:00"}, Case{3, 5, 52, "52:00"},
                         Case{5, 6, 60, "60:00"}, Case{9, 6, 60, "60:00"}, Case{INT_MAX, 6, 60, "60:00"}}) {
        SCOPED_TRACE(c.wins);
        auto h = test::OpenMatchTwo(c.wins);
        ASSERT_TRUE(h);
        const MatchTwo_Controller& game = *MatchTwo_Controller::MyInstance;
        EXPECT_EQ(MainGameController::Instance->CurScene, "14_Match_Two");
        EXPECT_EQ(game.Level(), c.wins);
        EXPECT_EQ(game.NumberColumn, 4);
        EXPECT_EQ(game.NumberRow, c.rows);
        EXPECT_EQ(game.TimePlay, c.seconds);
        EXPECT_EQ(game.UI->PlayTime->text, c.clock);
        EXPECT_EQ(game.MyStateVal, GameState_::Waiting);

        // Every cell is live, named by its index, shut, and placed on the grid centred on the board.
        ASSERT_EQ(game.ListMatchTwos.size(), static_cast<size_t>(4 * c.rows));
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < c.rows; ++j) {
                const int index = j + i * c.rows;
                engine::GameObject* object = h->findObject("MatchTwo_Item_" + std::to_string(index));
                ASSERT_NE(object, nullptr) << index;
                ASSERT_TRUE(object->activeInHierarchy());
                const MatchTwo_Item& item = *object->getComponent<MatchTwo_Item>();
                EXPECT_EQ(item.Index, index);
                EXPECT_EQ(item.Val, game.ListMatchTwos[index]);
                EXPECT_EQ(item.MyStateVal, CellState::Closed);
                const engine::Vec3 at = object->transform()->localPosition();
                EXPECT_FLOAT_EQ(at.x, 0.5f - 2.0f + i);
                EXPECT_FLOAT_EQ(at.z, 0.5f - c.rows * 0.5f + j);
                EXPECT_FLOAT_EQ(at.y, 0);
            }
        }
        EXPECT_EQ(h->findObject("MatchTwo_Item_" + std::to_string(4 * c.rows)), nullptr);
    }
}

TEST(MatchTwoLevels, TheSceneOpenedAloneBringsUpTheShellAndPlaysItsFirstLevel) {
    test::HarnessOptions options;
    options.buildList = true;
    test::Harness h(options);
    ASSERT_TRUE(h.engine().scenes().loadScene("14_Match_Two", engine::LoadMode::Single));
    ASSERT_TRUE(MainGameController::Instance);
    ASSERT_TRUE(MatchTwo_Controller::MyInstance);
    EXPECT_EQ(MainGameController::Instance->CurScene, "14_Match_Two");
    EXPECT_EQ(MatchTwo_Controller::MyInstance->NumberRow, 2);
    EXPECT_EQ(GamePlayController::Instance.get(), MatchTwo_Controller::MyInstance.get());
}

TEST_F(MatchTwoTest, EveryPictureIsUsedBeforeAnyRepeatsAndEqualPicturesFromDifferentDrawsMatch) {
    ASSERT_NO_FATAL_FAILURE(Open(5));  // 24 cells: 12 pairs
    constexpr int kPairs = 12;
    for (const int pictures : {14, 12, 5, 3}) {
        SCOPED_TRACE(pictures);
        game().Sprites.resize(static_cast<size_t>(pictures));
        engine::Random::setSeed(42);
        game().Init();
        const std::vector<int> board = game().ListMatchTwos;
        std::map<int, int> cellsOf;
        for (int v : board) ++cellsOf[v];
        EXPECT_TRUE(cellsOf.empty() || (cellsOf.begin()->first >= 0 && cellsOf.rbegin()->first < pictures));
        // Pictures are drawn for whole pairs, each once before any comes again: every picture has the
        // fewest pairs or one more.
        for (int p = 0; p < pictures; ++p) {
            EXPECT_EQ(cellsOf[p] % 2, 0) << "picture " << p;
            EXPECT_GE(cellsOf[p] / 2, kPairs / pictures) << "picture " << p;
            EXPECT_LE(cellsOf[p] / 2, (kPairs + pictures - 1) / pictures) << "picture " << p;
        }
        for (int index = 0; index < 24; ++index)
            EXPECT_EQ(cell(index).SpriteRenderer->sprite.texture, game().Sprites[cell(index).Val].texture);
        // The draws come from the shared generator: the same seed lays the same board, another seed another.
        engine::Random::setSeed(43);
        game().Init();
        EXPECT_NE(game().ListMatchTwos, board);
        engine::Random::setSeed(42);
        game().Init();
        EXPECT_EQ(game().ListMatchTwos, board);
    }
    // The board of seed 42 with three pictures, pinned: a change of the draw order changes every seeded run.
    EXPECT_EQ(game().ListMatchTwos,
              (std::vector<int>{1, 2, 2, 1, 1, 1, 2, 0, 1, 0, 0, 0, 2, 1, 2, 1, 0, 2, 2, 0, 1, 0, 0, 2}));

    // Three pictures on 24 cells: each is drawn four times, so its eight cells come from four draws. Paired
    // from the outside in, they match whichever draws put them down.
    std::vector<int> zeros;
    for (int index = 0; index < 24; ++index)
        if (game().ListMatchTwos[index] == 0) zeros.push_back(index);
    ASSERT_EQ(zeros.size(), 8u);
    StartPlaying();
    for (size_t i = 0; i < 4; ++i) {
        OpenCell(zeros[i]);
        OpenCell(zeros[7 - i]);
        WaitForLids();
    }
    for (int index : zeros) EXPECT_EQ(game().ListMatchTwos[index], -1) << "cell " << index;
    EXPECT_EQ(game().PairsLeft(), 8);
}

TEST_F(MatchTwoTest, AMatchedPairFlashesAndPopsAndAWrongPairDoesNot) {
    Open(0);
    StartPlaying();
    std::map<int, std::vector<int>> cellsOf;
    for (int index = 0; index < static_cast<int>(game().ListMatchTwos.size()); ++index)
        cellsOf[game().ListMatchTwos[static_cast<size_t>(index)]].push_back(index);
    ASSERT_GE(cellsOf.size(), 2u);
    const std::vector<int>& pair = cellsOf.begin()->second;
    const int other = std::next(cellsOf.begin())->second[0];
    auto pop = [&](int index) -> MatchTwo_MatchPop& {
        return *cell(index).gameObject()->getComponent<MatchTwo_MatchPop>();
    };

    OpenCell(pair[0]);
    OpenCell(other);  // a wrong pair closes again, quietly
    WaitForLids();
    EXPECT_FALSE(pop(pair[0]).Playing());
    EXPECT_FALSE(pop(other).Playing());

    OpenCell(pair[0]);
    OpenCell(pair[1]);
    ASSERT_TRUE(h->stepUntil([&] { return pop(pair[0]).Playing(); }, 2));
    EXPECT_TRUE(pop(pair[1]).Playing());
    h->step(6);
    EXPECT_GT(cell(pair[1]).transform()->localScale().x, 1.05f) << "it pops";
    EXPECT_TRUE(pop(pair[1]).Flash->activeSelf()) << "and flashes";
    h->stepSeconds(1);
    EXPECT_FALSE(pop(pair[1]).Playing());
    EXPECT_FLOAT_EQ(cell(pair[1]).transform()->localScale().x, 1) << "and settles back";
}

TEST_F(MatchTwoTest, BoardsThePairsCannotFillAreMadeWhole) {
    ASSERT_NO_FATAL_FAILURE(Open());
    struct Case {
        int columns, rows, pictures;
        int wantColumns, wantRows, wantPictures;
    };
    for (const Case c : {Case{3, 3, 14, 3, 4, 14}, Case{0, 2, 14, 1, 2, 14}, Case{4, -1, 14, 4, 1, 14},
                         Case{4, 2, 0, 4, 2, 1}}) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows << ", " << c.pictures);
        game().NumberColumn = c.columns;
        game().NumberRow = c.rows;
        game().Sprites.resize(static_cast<size_t>(c.pictures));
        game().Init();
        EXPECT_EQ(game().NumberColumn, c.wantColumns);
        EXPECT_EQ(game().NumberRow, c.wantRows);
        EXPECT_EQ(game().Sprites.size(), static_cast<size_t>(c.wantPictures));
        EXPECT_EQ(game().ListMatchTwos.size(), static_cast<size_t>(c.wantColumns * c.wantRows));
        EXPECT_EQ(game().PairsLeft() * 2, c.wantColumns * c.wantRows);
    }
}

TEST_F(MatchTwoTest, TapsCountOnlyWhilePlaying) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // The tap-to-play panel covers the board while waiting, so the cell's own rule is asked directly.
    cell(0).onTap();
    EXPECT_EQ(cell(0).MyStateVal, CellState::Closed);
    EXPECT_FALSE(cell(0).checkClick);

    Start();
    ASSERT_TRUE(StepTo(GameState_::MoveCamera));
    TapCell(1);
    EXPECT_EQ(cell(1).MyStateVal, CellState::Closed);

    ASSERT_TRUE(StepTo(GameState_::Countdown));
    h->stepSeconds(0.5);
    TapCell(2);  // open for the countdown
    EXPECT_EQ(cell(2).MyStateVal, CellState::Opened);
    EXPECT_FALSE(cell(2).checkClick);
    ASSERT_TRUE(h->stepUntil([&] { return cell(3).MyStateVal == CellState::Closing; }, 6));
    TapCell(3);
    ASSERT_TRUE(StepTo(GameState_::Playing));
    WaitForLids();
    EXPECT_FALSE(game().ItemSelected);
    for (int index = 0; index < 8; ++index) EXPECT_EQ(cell(index).MyStateVal, CellState::Closed) << index;

    // Once the clock has run out the board is no longer played.
    game().counter = 0.01f;
    ASSERT_TRUE(StepTo(GameState_::WaitingLose));
    TapCell(4);
    EXPECT_EQ(cell(4).MyStateVal, CellState::Closed);
}

TEST_F(MatchTwoTest, OnlyShutLidsTakeATap) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StartPlaying();
    const Trio t = FindTrio();
    TapCell(t.a);
    ASSERT_EQ(cell(t.a).MyStateVal, CellState::Opening);
    TapCell(t.a);  // while opening
    ASSERT_TRUE(h->stepUntil([&] { return cell(t.a).MyStateVal == CellState::Opened; }, 1));
    EXPECT_EQ(game().ItemSelected.get(), &cell(t.a));
    TapCell(t.a);  // while open
    h->stepSeconds(0.5);
    EXPECT_EQ(cell(t.a).MyStateVal, CellState::Opened);
    EXPECT_EQ(game().ItemSelected.get(), &cell(t.a));

    OpenCell(t.b);  // a different picture: both swing shut
    EXPECT_EQ(cell(t.a).MyStateVal, CellState::Closing);
    EXPECT_EQ(cell(t.b).MyStateVal, CellState::Closing);
    EXPECT_FALSE(game().ItemSelected);
    TapCell(t.b);  // while closing
    WaitForLids();
    EXPECT_EQ(cell(t.b).MyStateVal, CellState::Closed);
    EXPECT_FALSE(game().ItemSelected);

    OpenCell(t.a);
    OpenCell(t.c);  // the same picture: both stay uncovered for good
    EXPECT_FALSE(cell(t.a).Rotate->gameObject()->activeSelf());
    EXPECT_FALSE(cell(t.c).Rotate->gameObject()->activeSelf());
    TapCell(t.c);
    h->stepSeconds(0.5);
    EXPECT_EQ(cell(t.c).MyStateVal, CellState::Opened);
    EXPECT_EQ(game().ListMatchTwos[t.c], -1);
    EXPECT_FALSE(game().ItemSelected);
}

TEST_F(MatchTwoTest, OfThreeQuickTapsTheFirstToFinishOpeningIsJudgedFirst) {
    ASSERT_NO_FATAL_FAILURE(Open(2));
    StartPlaying();
    const Trio t = FindTrio();
    OpenCell(t.a);
    // b is tapped two frames before c, so it finishes opening first and is compared with a; c, the partner
    // of a, then starts an attempt of its own.
    TapCell(t.b);
    TapCell(t.c);
    ASSERT_EQ(cell(t.c).MyStateVal, CellState::Opening);
    ASSERT_TRUE(h->stepUntil([&] { return cell(t.c).MyStateVal == CellState::Opened; }, 1));
    EXPECT_EQ(cell(t.a).MyStateVal, CellState::Closing);
    EXPECT_EQ(cell(t.b).MyStateVal, CellState::Closing);
    EXPECT_EQ(game().ItemSelected.get(), &cell(t.c));
    EXPECT_EQ(game().ListMatchTwos[t.a], game().ListMatchTwos[t.c]);  // not matched: a was judged with b
    EXPECT_TRUE(cell(t.c).Rotate->gameObject()->activeSelf());
}

// Finds every pair but one, opens one cell of the last pair, and returns its partner.
int PlayAllButTheLastPair(const MatchTwo_Controller& game, const std::function<void(int)>& openCell) {
    std::map<int, std::vector<int>> cellsOf;
    for (int index = 0; index < static_cast<int>(game.ListMatchTwos.size()); ++index)
        cellsOf[game.ListMatchTwos[index]].push_back(index);
    std::vector<int> order;
    for (const auto& [picture, cells] : cellsOf) order.insert(order.end(), cells.begin(), cells.end());
    for (size_t k = 0; k + 2 < order.size(); ++k) openCell(order[k]);
    openCell(order[order.size() - 2]);
    return order.back();
}

TEST_F(MatchTwoTest, TheLastPairFoundOnTheFrameTheClockRunsOutWins) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StartPlaying();
    const int last = PlayAllButTheLastPair(game(), [&](int index) { OpenCell(index); });
    TapCell(last);
    // The last lid finishes opening in a frame's late update; the controller sees the pair in the next
    // frame's update, the same one in which its clock reaches zero.
    ASSERT_TRUE(h->stepUntil([&] { return cell(last).MyStateVal == CellState::Opened; }, 1));
    ASSERT_TRUE(game().CheckWin());
    ASSERT_EQ(game().MyStateVal, GameState_::Playing);
    game().counter = 0.5f / 60;
    h->step();
    EXPECT_EQ(game().MyStateVal, GameState_::WaitingWin);
    EXPECT_EQ(game().UI->PlayTime->text, "00:00");
}

TEST_F(MatchTwoTest, WinningTurnsTheFigureBackCelebratesAndThenRecordsTheWin) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    ASSERT_TRUE(StepTo(GameState_::MoveCamera));
    h->stepSeconds(0.5);
    EXPECT_NEAR(Yaw(game()), 90, 3);  // half way: the turn takes one second
    ASSERT_TRUE(StepTo(GameState_::Countdown));
    EXPECT_FLOAT_EQ(Yaw(game()), 180);
    ASSERT_TRUE(StepTo(GameState_::Playing));
    WaitForLids();
    const engine::Vec3 playView = game().DesGamePlayCamera->position();
    EXPECT_LT(engine::distance(game().Camera->Camera->transform()->position(), playView), 0.2f);

    const int last = PlayAllButTheLastPair(game(), [&](int index) { OpenCell(index); });
    OpenCell(last);
    h->step();
    ASSERT_EQ(game().MyStateVal, GameState_::WaitingWin);
    EXPECT_EQ(game().Camera->PositionDes, game().DesWinCamera->position());
    ASSERT_TRUE(StepTo(GameState_::Win));
    EXPECT_FLOAT_EQ(Yaw(game()), 0);
    EXPECT_EQ(Record().Win, 0);  // the figure celebrates before the result is handed over
    h->step(2);
    EXPECT_EQ(game().AnimatorPlayer->currentStateName(), "Win");
    ASSERT_TRUE(StepTo(GameState_::Stopped));
    EXPECT_EQ(Record().Win, 1);
    EXPECT_EQ(Record().Lose, 0);
    EXPECT_EQ(DataManager::Instance->Star, 1);
    EXPECT_EQ(DataManager::Instance->Cash, 100);
    EXPECT_TRUE(MainUI::Instance->InGameUI->Victory->activeInHierarchy());
    EXPECT_FALSE(game().EffectDead->activeSelf());
}

TEST_F(MatchTwoTest, RunningOutOfTimeShowsTheLoseEffectAndThenRecordsTheLoss) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StartPlaying();
    OpenCell(FindTrio().a);
    game().counter = 0.3f;
    ASSERT_TRUE(StepTo(GameState_::WaitingLose));
    EXPECT_EQ(game().UI->PlayTime->text, "00:00");
    EXPECT_EQ(game().Camera->PositionDes, game().DesLoseCamera->position());
    EXPECT_FALSE(game().EffectDead->activeSelf());
    ASSERT_TRUE(StepTo(GameState_::Lose));
    EXPECT_TRUE(game().EffectDead->activeSelf());
    EXPECT_EQ(Record().Lose, 0);
    ASSERT_TRUE(StepTo(GameState_::Stopped));
    EXPECT_EQ(game().AnimatorPlayer->currentStateName(), "Lose");
    EXPECT_EQ(Record().Lose, 1);
    EXPECT_EQ(Record().Win, 0);
    EXPECT_EQ(DataManager::Instance->Star, 0);
    EXPECT_TRUE(MainUI::Instance->InGameUI->Failed->activeInHierarchy());
    // Nothing more happens: the level stays stopped.
    h->stepSeconds(1);
    EXPECT_EQ(game().MyStateVal, GameState_::Stopped);
    EXPECT_EQ(Record().Lose, 1);
}

TEST_F(MatchTwoTest, TheClockReadsSecondsAndTenthsAndTheCountdownTicksEachWholeSecond) {
    ASSERT_NO_FATAL_FAILURE(Open());
    MatchTwo_UI& ui = *game().UI;
    struct Case {
        int ms;
        const char* text;
    };
    for (const Case c : {Case{12345, "12:03"}, Case{5400, "05:04"}, Case{40000, "40:00"}, Case{999, "00:09"},
                         Case{0, "00:00"}, Case{-16, "00:00"}}) {
        ui.SetPlayTime(c.ms);
        EXPECT_EQ(ui.PlayTime->text, c.text) << c.ms;
    }

    // From the start of the camera move the countdown reads 4, then 4, 3, 2, 1 at each whole second; in its
    // last second it is hidden and the lids swing shut; the hint shows for the whole countdown.
    Start();
    EXPECT_TRUE(ui.CountdownTime->gameObject()->activeSelf());
    EXPECT_EQ(ui.CountdownTime->text, "4");
    std::vector<std::string> shown;
    double hiddenAt = -1, shutAt = -1;
    const double countdownStart = [&] {
        EXPECT_TRUE(StepTo(GameState_::Countdown));
        return h->engine().clock().time;
    }();
    EXPECT_TRUE(ui.Hint->activeSelf());
    while (game().MyStateVal == GameState_::Countdown) {
        const double t = h->engine().clock().time - countdownStart;
        if (ui.CountdownTime->gameObject()->activeSelf()) {
            if (shown.empty() || shown.back() != ui.CountdownTime->text)
                shown.push_back(ui.CountdownTime->text);
        } else if (hiddenAt < 0) {
            hiddenAt = t;
        }
        if (shutAt < 0 && cell(0).MyStateVal == CellState::Closing) shutAt = t;
        EXPECT_TRUE(ui.Hint->activeSelf());
        h->step();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1"}));
    EXPECT_NEAR(hiddenAt, 4.0, 0.05);
    EXPECT_NEAR(shutAt, 4.0, 0.05);
    EXPECT_EQ(game().MyStateVal, GameState_::Playing);
    EXPECT_FALSE(ui.Hint->activeSelf());
    h->stepSeconds(1.0);
    EXPECT_EQ(ui.PlayTime->text, "39:00");
}

}  // namespace

TEST_F(MatchTwoTest, APauseInTheMiddleOfALevelLeavesItsClockWhereItWas) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StartPlaying();
    h->stepSeconds(3);
    engine::InputEvent away;
    away.type = engine::InputEvent::Type::Focus;
    away.value = false;
    h->engine().input().inject(away);
    h->step();
    ASSERT_TRUE(h->engine().inBackground());
    const float left = game().counter;
    const std::string shown = game().UI->PlayTime->text;
    h->stepSeconds(5);  // five seconds in another app
    EXPECT_FLOAT_EQ(game().counter, left);
    EXPECT_EQ(game().UI->PlayTime->text, shown);
    EXPECT_EQ(game().MyStateVal, GameState_::Playing);

    engine::InputEvent back = away;
    back.value = true;
    h->engine().input().inject(back);
    h->step();
    ASSERT_FALSE(h->engine().inBackground());
    // The focus cover plays over the level and the idle interstitial shows, the game standing still under
    // it; when it closes the level goes on from where it was.
    EXPECT_TRUE(MainUI::Instance->AnimFake->gameObject()->activeInHierarchy());
    EXPECT_TRUE(MainUI::Instance->InGameUI->gameObject()->activeInHierarchy());
    h->step();  // the advertisement service reports the display a frame later
    EXPECT_EQ(engine::Time::timeScale(), 0);
    ASSERT_TRUE(h->stepUntil([] { return engine::Time::timeScale() == 1; }, 30));
    EXPECT_NEAR(game().counter, left, 0.05f);
    h->stepSeconds(1);
    EXPECT_NEAR(game().counter, left - 1, 0.05f);
}
