// The glass bridge's rows, path display and taps, played headless through the real scene.
#include <gtest/gtest.h>

#include <set>

#include "minigames/glassbridge/click_detect.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "shell/flow/main_game_controller.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "tests/minigames/glassbridge/glassbridge_fixture.h"

namespace {

using Game10::glassCntrl;

class GlassBridge : public test::GlassBridgeTest {};

// Rows(6) sets both ends of each level entry's row range to 6, so the row count is fixed while the
// safe sides stay whatever the level drew.
TEST_F(GlassBridge, SixRowsSpanTheBridgeEvenlyWithOneSafePanelEachInItsOwnGlass) {
    ASSERT_NO_FATAL_FAILURE(Open(0, test::Rows(6)));
    ASSERT_EQ(bridge().RowCount(), 6);
    // The set holds material addresses, so two panels sharing one material would count once and
    // the total would fall below 6 rows * 2 panels = 12.
    std::set<const engine::Material*> materials;
    for (int r = 0; r < 6; ++r) {
        const engine::Transform* row = bridge().glassParent->child(r);
        // The divisor is rows - 1, so row 0 lies at z = 0, row 3 at 0.6 * L and row 5 exactly at
        // L.
        EXPECT_NEAR(row->localPosition().z, bridge().L * static_cast<float>(r) / 5.0f, 1e-4f);
        const bool leftBreaks = glassCntrl::IsBreaking(bridge().Panel(r, false));
        // Comparing the two flags for inequality demands exactly one breaking panel in the row:
        // two safe or two breaking panels both fail.
        EXPECT_NE(leftBreaks, glassCntrl::IsBreaking(bridge().Panel(r, true))) << "row " << r;
        for (const bool right : {false, true}) materials.insert(bridge().Panel(r, right)->material().get());
    }
    EXPECT_EQ(materials.size(), 12u) << "a flash colours one panel alone";
    // 12 + 4 * 6 gives 36 s. The exact comparison also requires that the clock stood still during
    // the frames Open stepped, before tap to play.
    EXPECT_EQ(game().Timer, 12 + 4 * 6);
}

TEST_F(GlassBridge, TheWinsPickTheLevelEntryAndASingleRowStandsAtTheStart) {
    // No tweak here, so the level table itself is tested. The first entry used allows a range of
    // rows, hence two bounds instead of one number.
    ASSERT_NO_FATAL_FAILURE(Open(0));
    EXPECT_GE(game().Rows(), 4);
    EXPECT_LE(game().Rows(), 5);
    ASSERT_NO_FATAL_FAILURE(Open(20));  // beyond the table: its last entry
    EXPECT_EQ(game().Rows(), 12);
    // With one row, the even spacing L * r / (rows - 1) would be 0 / 0. The exact comparison with
    // 0 also fails on a NaN.
    ASSERT_NO_FATAL_FAILURE(Open(0, test::Rows(1)));
    ASSERT_EQ(bridge().RowCount(), 1);
    EXPECT_EQ(bridge().glassParent->child(0)->localPosition().z, 0.0f);
}

TEST_F(GlassBridge, ThePathFlashesRowByRowThenWholeWhilePlayHasBegun) {
    ASSERT_NO_FATAL_FAILURE(Open(0, test::Rows(4)));
    // Start is used instead of StartAndPlay, which would step on until startGame and could miss
    // the first flashes.
    Start();
    // Each row's safe panel lights in turn: one green panel at a time, then all four together.
    std::vector<int> order;
    int mostLit = 0;
    bool playDuringDisplay = false;
    // The condition doubles as the sampler: each call records what is lit, and the first call that
    // finds the display over ends the wait. The display must therefore already be running when it
    // is first called.
    ASSERT_TRUE(h->stepUntil(
        [&] {
            playDuringDisplay |= bridge().startGame && bridge().ShowingPath();
            int lit = 0;
            for (int r = 0; r < 4; ++r) {
                if (bridge().Panel(r, SafeRight(r))->material()->color != glassCntrl::kPathGreen) continue;
                ++lit;
                // A panel stays lit over many frames, so a row is added only when it differs from
                // the last one noted. Once all four are lit together, one call appends 0, 1, 2, 3
                // again, and order goes on growing that way until the display ends.
                if (order.empty() || order.back() != r) order.push_back(r);
            }
            mostLit = std::max(mostLit, lit);
            return !bridge().ShowingPath();
        },
        5));
    EXPECT_TRUE(playDuringDisplay) << "play begins before the display ends";
    EXPECT_EQ(mostLit, 4);
    // This has to be an ASSERT: the next check builds a range of four elements from order.begin()
    // and would run past the end of a shorter vector.
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 4), (std::vector<int>{0, 1, 2, 3}));
    // Both sides are checked, so neither a safe panel left lit nor a breaking one wrongly coloured
    // gives the path away after the display.
    for (int r = 0; r < 4; ++r)
        for (const bool right : {false, true})
            EXPECT_NE(bridge().Panel(r, right)->material()->color, glassCntrl::kPathGreen) << "row " << r;
}

TEST_F(GlassBridge, OnlyAnUnbrokenPanelOfTheNextRowTakesATapAndNotWhileAJumpIsUnderWay) {
    ASSERT_NO_FATAL_FAILURE(Open(0, test::Rows(5)));
    HoldBots();
    // The tap goes in before Start, so CurJumpRow staying 0 shows that the refusal depends on
    // play, not on the panel, which is the right one for a first jump.
    TapPanel(0, SafeRight(0));  // before play
    h->step(3);
    EXPECT_EQ(player().CurJumpRow, 0);
    StartAndPlay();
    TapPanel(2, true);  // another row
    h->step(3);
    EXPECT_EQ(player().CurJumpRow, 0);
    TapPanel(0, SafeRight(0));
    h->step(3);
    // canJump is true while a jump is under way, the reverse of what the name suggests; Land waits
    // for it to become false. Without this check the next tap might come after the landing and
    // prove nothing.
    ASSERT_TRUE(player().canJump);
    TapPanel(1, SafeRight(1));  // mid-jump
    h->step(3);
    // The first jump accounts for the 1. Had the mid-jump tap been taken, the count would be 2.
    EXPECT_EQ(player().CurJumpRow, 1);
    ASSERT_TRUE(Land());
    // A broken panel of the next row is not jumped to.
    bridge().BreakGlassByMeshRenderer(bridge().Panel(1, !SafeRight(1)));
    TapPanel(1, !SafeRight(1));
    h->step(3);
    EXPECT_EQ(player().CurJumpRow, 1);
    // The intact panel of the same row is tapped next, which shows that the refused tap left
    // nothing behind that blocks a valid one.
    TapPanel(1, SafeRight(1));
    ASSERT_TRUE(Land());
    EXPECT_EQ(player().CurJumpRow, 2);
    // CurJumpRow is the next row to jump to, so at 2 the player stands on row 1. Both panels of a
    // row share their z, so the left one serves whichever side was safe.
    EXPECT_NEAR(player().transform()->position().z, bridge().Panel(1, false)->transform()->position().z,
                1e-3f);
    EXPECT_NEAR(player().transform()->position().y, Game10::glassPlayer::kBridgeHeight, 1e-3f);
}

TEST_F(GlassBridge, AJumperStandingOnAPanelDoesNotSwallowTheTapOnIt) {
    ASSERT_NO_FATAL_FAILURE(Open(0, test::Rows(4)));
    HoldBots();
    StartAndPlay();
    engine::Transform* panel = bridge().Panel(0, SafeRight(0))->transform();
    // The bot is put 0.1 above the panel and 0.2 towards the start, and HoldBots keeps it from
    // leaving that place before the tap arrives.
    bot(0).transform()->setPosition(panel->position() + engine::Vec3(0, 0.1f, -0.2f));
    TapPanel(0, SafeRight(0));
    ASSERT_TRUE(Land());
    // This line is the real check. Land also succeeds when the tap was swallowed, because a player
    // who never jumped already counts as standing.
    EXPECT_EQ(player().CurJumpRow, 1);
}

TEST_F(GlassBridge, LandingOnBreakingGlassShattersItAndTheFallEndsInTheLoss) {
    ASSERT_NO_FATAL_FAILURE(Open(0, test::Rows(4)));
    HoldBots();
    StartAndPlay();
    engine::MeshRenderer* breaking = bridge().Panel(0, !SafeRight(0));
    TapPanel(0, !SafeRight(0));
    ASSERT_TRUE(h->stepUntil([&] { return player().isDead; }, 3));
    EXPECT_TRUE(glassCntrl::IsBroken(breaking));
    EXPECT_TRUE(breaking->transform()->child(0)->gameObject()->activeSelf()) << "the shattered glass shows";
    EXPECT_FALSE(player().indicator->activeSelf());
    // The height is read after the step that showed isDead, when the fall may already have begun;
    // the 0.25 tolerance below leaves room for that.
    const float fellFrom = player().transform()->position().y;
    ASSERT_TRUE(h->stepUntil([&] { return game().CurrentPhase() == Game10::GameManager::Phase::Lost; }, 3));
    EXPECT_NEAR(player().transform()->position().y, fellFrom - player().deltaYDie, 0.25f);
    EXPECT_EQ(Stored("10_Glass_Bridge_Lose"), 1);
    // The match record goes up on a loss as well as on a win, while stars come only with the win.
    EXPECT_EQ(Stored("Game10_Game_Record"), 1);
    EXPECT_EQ(Stored("Star"), 0);
    // Later taps change nothing.
    TapPanel(1, true);
    // Two more seconds of play after the loss, with a tap in them, must not record the result a
    // second time.
    h->stepSeconds(2);
    EXPECT_EQ(Stored("10_Glass_Bridge_Lose"), 1);
}

TEST_F(GlassBridge, TheFinishTakesATapOnlyOnceThePlayerHasLandedAfterTheLastRow) {
    ASSERT_NO_FATAL_FAILURE(Open(0, test::Rows(3)));
    HoldBots();
    StartAndPlay();
    // Only two of the three rows are crossed in the loop, so that the last jump can be interrupted
    // below by a tap on the finish.
    for (int row = 0; row < 2; ++row) {
        TapPanel(row, SafeRight(row));
        ASSERT_TRUE(Land());
    }
    TapPanel(2, SafeRight(2));
    h->step(3);
    ASSERT_TRUE(player().canJump);
    h->tap("Finish");  // during the last jump
    h->step(3);
    EXPECT_FALSE(player().hasArrived);
    ASSERT_TRUE(Land());
    h->tap("Finish");
    h->step(3);
    EXPECT_TRUE(player().hasArrived);
    // The accepted tap leads to Closing first; Won follows only after the bots have been dealt
    // with.
    EXPECT_EQ(game().CurrentPhase(), Game10::GameManager::Phase::Closing);
}

TEST_F(GlassBridge, TheClosingShootsTheBotsAtTheStartDropsTheOnesOnTheBridgeAndThenReportsTheWin) {
    ASSERT_NO_FATAL_FAILURE(Open(0, test::Rows(4)));
    HoldBots();
    StartAndPlay();
    // Bot 1 has crossed two rows on the safe side; the others never left.
    for (int row = 0; row < 2; ++row) {
        // BotMovement is called directly because HoldBots keeps the bot from setting off by
        // itself. The test therefore advances nextJumpRow by hand, and the 1.2 s let each jump end
        // before the next begins.
        bot(1).BotMovement(SafeRight(row));
        ++bot(1).nextJumpRow;
        h->stepSeconds(1.2);
    }
    CrossSafely();
    h->tap("Finish");
    ASSERT_TRUE(h->stepUntil([&] { return game().CurrentPhase() == Game10::GameManager::Phase::Won; }, 20));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(bot(i).isDead) << "bot " << i;
    // Both bots end up dead, so the blood object is what tells the two deaths apart: shown for the
    // shot, hidden for the fall.
    EXPECT_TRUE(bot(0).GOBlood->activeSelf()) << "a bot at the start is shot";
    EXPECT_FALSE(bot(1).GOBlood->activeSelf()) << "a bot on the bridge falls";
    EXPECT_LT(bot(1).transform()->position().y, Game10::glassPlayer::kBridgeHeight - 3);
    // The closing shatters the safe panels as well, which takes the glass from under bot 1. The
    // player has left the bridge by then and must survive it.
    for (int r = 0; r < 4; ++r)
        for (const bool right : {false, true}) EXPECT_TRUE(glassCntrl::IsBroken(bridge().Panel(r, right)));
    EXPECT_EQ(Stored("10_Glass_Bridge_Win"), 1);
    EXPECT_EQ(Stored("Star"), 1);
    EXPECT_EQ(Stored("Cash"), 100);
    EXPECT_EQ(Stored("Game10_Game_Record"), 1);
    EXPECT_FALSE(player().isDead);
}

TEST_F(GlassBridge, WithNoGuardTheBotsAtTheStartStillDieAndTheWinComes) {
    // The tweak runs the two-row tweak first and then empties the guard list, all before the scene
    // comes alive, so the level never has a guard to begin with.
    ASSERT_NO_FATAL_FAILURE(Open(0, [](engine::Scene& scene) {
        test::Rows(2)(scene);
        scene.findByName("Bridge")->getComponent<Game10::glassCntrl>()->ListSoilders.clear();
    }));
    HoldBots();
    StartAndPlay();
    CrossSafely();
    h->tap("Finish");
    // The win must not wait for a shot that no guard can fire; such a wait would show here as a
    // timeout after 20 s.
    ASSERT_TRUE(h->stepUntil([&] { return game().CurrentPhase() == Game10::GameManager::Phase::Won; }, 20));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(bot(i).isDead);
}

TEST_F(GlassBridge, TheClockRunningOutWhileCrossingIsALoss) {
    ASSERT_NO_FATAL_FAILURE(Open(0, test::Rows(4)));
    HoldBots();
    StartAndPlay();
    TapPanel(0, SafeRight(0));
    // The player stands on a safe panel before the clock is cut short, so the death below can only
    // come from the time, not from the glass.
    ASSERT_TRUE(Land());
    // Four rows give 12 + 4 * 4 = 28 s; setting the clock to 0.5 s avoids stepping through all of
    // it.
    game().Timer = 0.5f;
    ASSERT_TRUE(h->stepUntil([&] { return game().CurrentPhase() == Game10::GameManager::Phase::Lost; }, 5));
    EXPECT_TRUE(player().isDead);
    // The clock has to stop at exactly 0 and not run on below it while the loss plays out.
    EXPECT_EQ(game().Timer, 0);
    EXPECT_EQ(Stored("10_Glass_Bridge_Lose"), 1);
    EXPECT_EQ(Stored("10_Glass_Bridge_Win"), 0);
}

TEST_F(GlassBridge, TheCanvasShowsTheClockOnlyInPlayAndGivesTheShellItsLevelLabelBack) {
    ASSERT_NO_FATAL_FAILURE(Open(0, test::Rows(4)));
    HoldBots();
    // The label belongs to the shell and outlives the mini-game, so it can still be checked after
    // the level has gone.
    const auto label = MainUI::Instance->InGameUI->TxtLevel;
    EXPECT_FALSE(canvas().GOTimer->activeSelf());
    EXPECT_TRUE(canvas().GOTutorial->activeSelf());
    EXPECT_FALSE(canvas().GODetectClick->activeSelf());
    EXPECT_TRUE(label->gameObject()->activeInHierarchy());
    StartAndPlay();
    EXPECT_TRUE(canvas().GOTimer->activeSelf());
    EXPECT_FALSE(canvas().GOTutorial->activeSelf());
    EXPECT_EQ(canvas().CanvasOrder3->sortingOrder, Game10::CanvasManager::kOrderInPlay);
    EXPECT_FALSE(label->gameObject()->activeInHierarchy()) << "the clock takes the level's place";
    h->stepSeconds(1);
    // The label shows the clock of this frame or of the one before.
    const std::string shown = canvas().TxtTimer->text;
    // Whether the label was written before or after the clock's last change depends on update
    // order, so a text one 60 Hz frame older is accepted too.
    EXPECT_TRUE(shown == Game10::CanvasManager::TimeToString(game().Timer) ||
                shown == Game10::CanvasManager::TimeToString(game().Timer + 1.0f / 60))
        << shown;
    // Going home mid-level: the next level of any game shows its level label again.
    MainGameController::Instance->OnClickBtnHome();
    // Waiting for MyInstance to become null makes sure the level is gone, so that Init below acts
    // as it would for the next level.
    ASSERT_TRUE(h->stepUntil([] { return !Game10::GameManager::MyInstance; }, 5));
    MainUI::Instance->InGameUI->Init();
    // activeSelf is checked here, not activeInHierarchy, so the result does not depend on whether
    // the in-game UI itself is on show after going home.
    EXPECT_TRUE(label->gameObject()->activeSelf());
    EXPECT_TRUE(label->gameObject()->parent()->activeSelf()) << "its pill too";
}

}  // namespace

namespace {

// The scene with the detector on the finish (and, once made, on each panel) instead of the canvas's tap area.
void DetectorsOnTheObjects(engine::Scene& scene) {
    test::Rows(2)(scene);
    engine::GameObject* area = scene.findByName("GlassBridge_Canvas")->find("DetectClick");
    // The canvas detector is removed so that only the detectors on the objects can answer. The
    // panels get theirs in the test, because no row exists yet while the scene is being built.
    engine::destroy(area->getComponent<Game10::GlassClickDetect>());
    scene.findByName("Finish")->addComponent<Game10::GlassClickDetect1>();
}

// The scene leaves the panels' own taps to the canvas's tap area, since a jumper standing in front of a panel
// would take a tap meant for it; a panel that takes its own tap judges it the same way.
TEST_F(GlassBridge, PanelsThatTakeTheirOwnTapsJudgeThemTheSameWay) {
    ASSERT_NO_FATAL_FAILURE(Open(0, DetectorsOnTheObjects));
    HoldBots();
    for (int row = 0; row < bridge().RowCount(); ++row)  // the rows are made when the level is set up
        for (const bool right : {false, true})
            bridge().Panel(row, right)->gameObject()->addComponent<Game10::GlassClickDetect1>();
    // onTap is called directly, past the input and the raycast, so only the detector's own
    // judgement is tested and not what lies in front of the object.
    auto tapOwn = [&](engine::GameObject* object) {
        object->getComponent<Game10::GlassClickDetect1>()->onTap();
        h->step(2);
    };
    engine::GameObject* finish = h->findObject("Finish");
    auto panel = [&](int row, bool right) { return bridge().Panel(row, right)->gameObject(); };
    tapOwn(panel(0, SafeRight(0)));  // before play
    EXPECT_EQ(player().CurJumpRow, 0);
    StartAndPlay();
    tapOwn(panel(1, SafeRight(1)));  // another row
    // The finish is tapped with no row crossed and must refuse; the same call is accepted after
    // both rows are done.
    tapOwn(finish);                  // before the last row
    EXPECT_EQ(player().CurJumpRow, 0);
    EXPECT_FALSE(player().hasArrived);
    for (int row = 0; row < 2; ++row) {
        tapOwn(panel(row, SafeRight(row)));
        ASSERT_TRUE(Land());
    }
    tapOwn(finish);
    EXPECT_TRUE(player().hasArrived);
}

}  // namespace
