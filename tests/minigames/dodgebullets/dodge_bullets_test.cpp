// Dodge Bullets driven through its real scene, headless: level scaling and maps, the countdown and the
// camera's approach, the clock, hits by balls and what they decide, the revive with its protection, the
// joystick, and the cannons' lives, spots and pools.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "minigames/arcade/dodgebullets/ui.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/spline_component.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/trail.h"
#include "platform/ui/joystick.h"
#include "platform/ui/text.h"
#include "shell/flow/main_game_controller.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "shell/overlay/infinity_ui.h"
#include "shell/progress/data_manager.h"
#include "tests/minigames/dodgebullets/dodge_bullets_fixture.h"

namespace {

using test::DodgeBulletsTest;
using test::DodgeState;
using test::FigureState;

// Looks the record up afresh on each call, so a check made after a step reads the current wins and
// losses. It dereferences DataManager::Instance and the result without a check, so call it only
// once a level is open.
const GamePlayData& Record() {
    return *DataManager::Instance->GetGamePlayData("15_Dodge_Bullets");
}

// A null label counts as not shown. activeInHierarchy also takes the parents into account, so a
// label whose own object is on but whose panel is off counts as hidden.
bool Shown(const engine::Ref<engine::Text>& label) {
    return label && label->gameObject()->activeInHierarchy();
}

TEST(DodgeBulletsLevels, PlayTimeGrowsTwoSecondsAWinUpToItsCapAndTheFirstLevelsPlayTheirMaps) {
    struct Case {
        int wins;
        float seconds;
        const char* clock;
        int map;  // -1: drawn at random
    };
    // The time is 20 + 2 * wins seconds, held at 60: 7 wins give 20 + 14 = 34, while 25 would give
    // 70 and are cut to 60. INT_MAX is there because doubling it does not fit an int, so the cap
    // has to hold for that count too.
    for (const Case c : {Case{0, 20, "00:20", 0}, Case{1, 22, "00:22", 1}, Case{7, 34, "00:34", -1},
                         Case{25, 60, "01:00", -1}, Case{INT_MAX, 60, "01:00", -1}}) {
        SCOPED_TRACE(c.wins);
        // Opened inside the loop, so every case starts from a fresh scene with its own number of
        // wins. MyInstance is read only after this, since it has to be the controller of the level
        // just opened.
        auto h = test::OpenDodgeBullets(c.wins);
        ASSERT_TRUE(h);
        const Dodge_Bullets_Controller& game = *Dodge_Bullets_Controller::MyInstance;
        EXPECT_EQ(MainGameController::Instance->CurScene, "15_Dodge_Bullets") << "the menu's scene is kept";
        EXPECT_EQ(game.TimePlay, c.seconds);
        EXPECT_EQ(game.UI->PlayTime->text, c.clock);
        // For a map drawn at random no single value can be expected; those cases rely on the range
        // check below, which accepts 0 or 1.
        if (c.map >= 0) {
            EXPECT_EQ(game.CurMap, c.map);
        }
        EXPECT_TRUE(game.CurMap == 0 || game.CurMap == 1);
        const auto& cannons = *game.DodgeBulletsCannonController;
        // Exactly one map may be on, and its set of cannon spots has to go with it; a mismatch
        // would place cannons around the wrong floor.
        for (int m = 0; m < 2; ++m) {
            EXPECT_EQ(cannons.Maps[m]->activeSelf(), m == game.CurMap);
            EXPECT_EQ(cannons.CannonPosMaps[m]->activeSelf(), m == game.CurMap);
        }
        EXPECT_EQ(cannons.dodgeBulletsPos.size(), 12u);
        // Before play no cannon stands, so the list of free spots is as long as the list of spots
        // itself.
        EXPECT_EQ(cannons.dodgeBulletsCannonPos->ListIndexAvailable.size(), 12u);
        EXPECT_FALSE(Shown(game.UI->CountdownTime));
        EXPECT_TRUE(game.UI->InfinityUI->gameObject()->activeInHierarchy()) << "the hand asks for a touch";
        // With one line saying what to do, which goes with the hand at the start.
        const engine::GameObject* line = game.UI->InfinityUI->gameObject()->find("HintLine/Text");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->getComponent<engine::Text>()->text, "拖动躲开炮弹, 坚持到时间结束!");
        // The player stands out of the crowd: a ring under the feet and a marker above, theirs alone.
        EXPECT_NE(game.Player->gameObject()->find("MarkerRing"), nullptr);
        EXPECT_NE(game.Player->gameObject()->find("MarkerAbove"), nullptr);
        EXPECT_EQ(game.Enemies[0]->gameObject()->find("MarkerRing"), nullptr);
        EXPECT_EQ(game.MyStateVal, DodgeState::Waiting);
    }
}

TEST_F(DodgeBulletsTest, TheCountdownBringsTheCameraDownItsPathThenPlayBeginsWithTheFirstCannon) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // The camera has to have settled on the start of the path, point 0, before the countdown
    // begins; otherwise the later check of its arrival at point 1 would not show that it travelled
    // the path.
    ASSERT_TRUE(h->stepUntil(
        [&] { return glm::length(game().Camera->PositionDes - game().Spline->worldPointAt(0)) < 1e-3f; }, 1));
    Start();
    EXPECT_EQ(game().MyStateVal, DodgeState::Countdown);
    EXPECT_EQ(game().UI->CountdownTime->text, "2");
    EXPECT_TRUE(Shown(game().UI->CountdownTime));
    std::vector<std::string> shown{"2"};
    const engine::Vec3 pathEnd = game().Spline->worldPointAt(1);
    bool endReachedHalfway = false;
    while (game().MyStateVal == DodgeState::Countdown) {
        h->step();
        // Adds a text only when it differs from the last one, so the list holds the sequence of
        // numbers and not one entry per frame. A "0" flashed up at the end would add a third entry
        // and fail the comparison below.
        if (Shown(game().UI->CountdownTime) && game().UI->CountdownTime->text != shown.back())
            shown.push_back(game().UI->CountdownTime->text);
        // The counter runs down, so at or below half of TimeWaiting means the second half. The
        // 0.02 s of slack is a little more than one frame at 60 a second. The flag is overwritten
        // each frame, so its final value comes from the last countdown frame: the camera must stay
        // at the path's end, not just touch it once.
        if (game().counter <= game().TimeWaiting / 2 - 0.02f && game().MyStateVal == DodgeState::Countdown)
            endReachedHalfway = glm::length(game().Camera->PositionDes - pathEnd) < 1e-3f;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "1"}));
    EXPECT_TRUE(endReachedHalfway);
    EXPECT_EQ(game().MyStateVal, DodgeState::Playing);
    EXPECT_FALSE(Shown(game().UI->CountdownTime));
    EXPECT_FALSE(game().UI->InfinityUI->gameObject()->activeInHierarchy());
    EXPECT_TRUE(game().UI->VariableJoystick->gameObject()->activeInHierarchy());
    EXPECT_EQ(cannons().MyStateVal, Dodge_Bullets_CannonController::MyState::Playing);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(enemy(i).MyStateVal, FigureState::Run);
    EXPECT_TRUE(player().NavAgent->enabled());
    // Entering Playing does not itself bring a cannon; the cannon controller needs one more step
    // to place it.
    h->step();
    EXPECT_EQ(cannons().ActiveCannons(), 1) << "the first cannon comes in the first frame of play";
}

TEST_F(DodgeBulletsTest, SurvivingTheClockWinsOnceAndTheClockCountsWholeSeconds) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StartPlaying();
    // A set keeps each text once, however many frames show it. Counting from 20 down to 0 with
    // both ends included gives 21 texts, so a skipped second or an odd format changes the size.
    std::set<std::string> clocks;
    while (game().MyStateVal == DodgeState::Playing) {
        clocks.insert(game().UI->PlayTime->text);
        h->step();
    }
    // The loop reads the clock before it steps, so the text written by the step that ends play is
    // not yet in the set. Without this line "00:00" could be missed.
    clocks.insert(game().UI->PlayTime->text);
    EXPECT_EQ(clocks.size(), 21u);  // 00:20 down to 00:00
    EXPECT_TRUE(clocks.count("00:00"));
    // The result is decided in one frame and stored in the next; the record, star and cash can be
    // checked only after this step.
    h->step();
    EXPECT_EQ(game().MyStateVal, DodgeState::Stopped);
    EXPECT_EQ(Record().Win, 1);
    EXPECT_EQ(DataManager::Instance->Star, 1);
    EXPECT_EQ(DataManager::Instance->Cash, 100);
    h->stepSeconds(1);
    EXPECT_EQ(Record().Win, 1) << "one result per level";
}

TEST_F(DodgeBulletsTest, ABallThrowsTheFiguresItsStepPassesThroughAndTheLastEnemyWins) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StartPlaying();
    // One ball along a line through two wandering figures: both are out, thrown along its flight.
    for (int i = 2; i < 6; ++i) enemy(i).IsDead = true;  // out of the way
    // Both stand on the line z = 4, at x = -2 and x = 2, and the ball flies from x = -6 towards
    // +x. It meets enemy 0 first, so once enemy 1 is dead, enemy 0 must have been hit on the way
    // and the ball must have flown on.
    enemy(0).transform()->setPosition({-2, 0, 4});
    enemy(1).transform()->setPosition({2, 0, 4});
    // With their agents on, the figures would wander off the ball's line before it arrives.
    enemy(0).NavAgent->setEnabled(false), enemy(1).NavAgent->setEnabled(false);
    FireAt({-6, 0, 4}, {6, 0, 4});
    ASSERT_TRUE(h->stepUntil([&] { return enemy(1).IsDead; }, 2));
    EXPECT_TRUE(enemy(0).IsDead);
    EXPECT_EQ(enemy(0).MyStateVal, FigureState::Ragdoll);
    EXPECT_FALSE(enemy(0).Animator->enabled());
    // A body that is not kinematic is moved by physics, which lets the figure be thrown; the
    // animator has to be off as well, or it would go on posing the same parts.
    for (const auto& body : enemy(0).rigidbodies) EXPECT_FALSE(body->isKinematic());
    EXPECT_FALSE(player().IsDead);
    h->step();
    EXPECT_EQ(game().MyStateVal, DodgeState::Win) << "every enemy out: decided in the next frame";
    h->step();
    EXPECT_EQ(game().MyStateVal, DodgeState::Stopped);
    EXPECT_EQ(Record().Win, 1);
}

TEST_F(DodgeBulletsTest, APlayerHitLosesEvenWhenTheLastEnemyFallsInTheSameFrame) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StartPlaying();
    // Leaves enemy 0 as the last one standing, so the same ball can meet the conditions for both a
    // win and a loss.
    for (int i = 1; i < 6; ++i) enemy(i).IsDead = true;
    for (auto* figure : std::vector<Dodge_Bullets_Character*>{&enemy(0), &player()})
        figure->NavAgent->setEnabled(false);
    // Side by side across the ball's line: it reaches both in one step.
    enemy(0).transform()->setPosition({0, 0, 0.3f});
    player().transform()->setPosition({0, 0, -0.3f});
    FireAt({4, 0, 0}, {-4, 0, 0});
    ASSERT_TRUE(h->stepUntil([&] { return player().IsDead; }, 2));
    EXPECT_TRUE(enemy(0).IsDead);
    // One step decides the result and the next stores it. The loss has to take precedence, and the
    // win must not be recorded beside it.
    h->step(2);
    EXPECT_EQ(Record().Lose, 1);
    EXPECT_EQ(Record().Win, 0);
    EXPECT_TRUE(MainUI::Instance->InGameUI->ObjBtnReviveAds->activeInHierarchy())
        << "this game offers a revive";
}

TEST_F(DodgeBulletsTest, ARevivedPlayerStandsUpProtectedForTwoSecondsAndTheClockGoesOn) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StartPlaying();
    // Moves the clock well away from its starting 20 seconds, so a revive that restarted it would
    // show up in the comparison with the saved counter.
    h->stepSeconds(5);
    player().NavAgent->setEnabled(false);
    FireAt(player().transform()->position() + engine::Vec3(0, 0, 4), player().transform()->position());
    ASSERT_TRUE(h->stepUntil([&] { return game().MyStateVal == DodgeState::Stopped; }, 2));
    const float clock = game().counter;
    // Time spent stopped must not run the clock down: these two seconds lie between saving the
    // counter and comparing it.
    h->stepSeconds(2);
    game().Revive();
    EXPECT_EQ(game().MyStateVal, DodgeState::Playing);
    EXPECT_EQ(player().MyStateVal, FigureState::Immortal);
    EXPECT_TRUE(player().Protection->activeSelf());
    EXPECT_TRUE(player().Animator->enabled());
    for (const auto& body : player().rigidbodies) EXPECT_TRUE(body->isKinematic());
    EXPECT_NEAR(game().counter, clock, 1e-4f) << "the clock goes on from where it stood";

    // Protected: a ball goes through.
    player().NavAgent->setEnabled(false);
    FireAt(player().transform()->position() + engine::Vec3(4, 0, 0), player().transform()->position());
    // Long enough for the ball to cover its 4 units while the protection still has about 0.8 s to
    // run. The further second below brings the total to 2.2 s, just past the two seconds.
    h->stepSeconds(1.2);
    EXPECT_FALSE(player().IsDead);
    h->stepSeconds(1.0);
    EXPECT_EQ(player().MyStateVal, FigureState::Idle);
    EXPECT_FALSE(player().Protection->activeSelf());
    FireAt(player().transform()->position() + engine::Vec3(-4, 0, 0), player().transform()->position());
    ASSERT_TRUE(h->stepUntil([&] { return player().IsDead; }, 2));
    h->step(2);
    // The loss before the revive was already stored and is not taken back, so this second hit
    // makes two.
    EXPECT_EQ(Record().Lose, 2) << "each loss counts";
}

TEST_F(DodgeBulletsTest, BallsOutsidePlayHitNobody) {
    ASSERT_NO_FATAL_FAILURE(Open());
    FireAt(player().transform()->position() + engine::Vec3(0, 0, 4), player().transform()->position());
    h->stepSeconds(1.5);
    EXPECT_FALSE(player().IsDead) << "before the start";
    StartPlaying();
    // Marking all enemies as out is a quick way to a win; the two steps that follow decide it and
    // store it, leaving the game in Stopped.
    for (int i = 0; i < 6; ++i) enemy(i).IsDead = true;
    h->step(2);
    ASSERT_EQ(game().MyStateVal, DodgeState::Stopped);
    player().Win();
    FireAt(player().transform()->position() + engine::Vec3(0, 0, 4), player().transform()->position());
    h->stepSeconds(1.5);
    EXPECT_FALSE(player().IsDead) << "after the result";
}

// Even a long frame (a stall, a slow machine) does not carry a ball through a figure.
class DodgeBulletsFrames : public DodgeBulletsTest, public ::testing::WithParamInterface<double> {};

// The longer the frame, the farther the ball moves in one step, so a check of its end position
// alone could miss a figure in between. The hit has to come from the whole stretch covered, which
// is why frames up to 0.3 s are tried.
TEST_P(DodgeBulletsFrames, ALongFrameDoesNotLetABallThrough) {
    ASSERT_NO_FATAL_FAILURE(Open(0, GetParam()));
    StartPlaying();
    auto& target = enemy(0);
    // Keeps the target on the ball's line, so a miss can only come from the step length and not
    // from the figure walking away.
    target.NavAgent->setEnabled(false);
    target.transform()->setPosition({0, 0, 3});
    FireAt({-5, 0, 3}, {0, 0, 3});
    EXPECT_TRUE(h->stepUntil([&] { return target.IsDead; }, 2));
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, DodgeBulletsFrames, ::testing::Values(1.0 / 60.0, 0.1, 0.3));

TEST_F(DodgeBulletsTest, TheJoystickWalksThePlayerThreeUnitsAheadAndASmallDeflectionStops) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StartPlaying();
    const engine::Vec3 here = player().transform()->position();
    // The deflection has length 1 and is scaled by 3: (0.6, 0.8) becomes (1.8, 2.4), with the
    // stick's second axis going to world z and the height left as it is.
    player().SetData({0.6f, 0.8f});
    EXPECT_NEAR(glm::length(player().Des - (here + engine::Vec3(1.8f, 0, 2.4f))), 0, 1e-4f);
    // A length of about 0.07 counts as no input: the destination becomes the player's own
    // position, which also drops the earlier one.
    player().SetData({0.05f, 0.05f});
    EXPECT_NEAR(glm::length(player().Des - here), 0, 1e-4f);

    h->joystick(1, 0);  // through the input, as the bots and replays steer
    h->stepSeconds(1);
    EXPECT_GT(player().transform()->position().x, here.x + 2);
    EXPECT_GT(player().transform()->forward().x, 0.9f) << "it faces where it walks";
}

TEST_F(DodgeBulletsTest, ACannonGrowsFiresOneBallShrinksAndFreesItsSpot) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StartPlaying();
    auto& spots = cannons().dodgeBulletsCannonPos->ListIndexAvailable;
    // spots is a reference to the controller's own list, so this assignment limits the random draw
    // to index 5 and makes the cannon's place predictable.
    spots = {5};  // one spot in use
    h->step();
    ASSERT_EQ(cannons().ActiveCannons(), 1);
    Dodge_Bullets_Cannon& cannon = *cannons().Cannons.front();
    EXPECT_EQ(cannon.Index, 5);
    EXPECT_TRUE(spots.empty());
    const engine::Vec3 spot = cannons().dodgeBulletsPos[5]->transform()->position();
    EXPECT_NEAR(glm::length(cannon.transform()->position() - spot), 0, 1e-4f);
    // The scale follows the time since the cannon appeared, about 0.5 after half a second, and the
    // ball is fired only when it has reached 1.
    h->stepSeconds(0.5);
    EXPECT_NEAR(cannon.transform()->localScale().x, 0.5f, 0.05f);
    ASSERT_TRUE(h->stepUntil([&] { return cannons().ActiveBalls() == 1; }, 2));
    EXPECT_NEAR(cannon.transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(cannons().ActiveCannons(), 1) << "with its one spot taken, no second cannon comes";
    ASSERT_TRUE(h->stepUntil([&] { return cannons().ActiveCannons() == 0; }, 2));
    // The index goes back once the cannon is gone; if it did not, the list would stay empty and no
    // further cannon could come.
    EXPECT_EQ(spots, std::vector<int>{5});
    // Three seconds after it was fired the ball is back in its pool.
    ASSERT_TRUE(h->stepUntil([&] { return cannons().ActiveBalls() == 0; }, 2));
}

TEST_F(DodgeBulletsTest, PoolsReuseTheFirstInactiveMemberAndABallsTrailStartsAfresh) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StartPlaying();
    Dodge_Bullets_CannonBall& first = FireAt({0, 0, 0}, {0, 0, 5});
    // Gives the trail time to collect several points, so the later check that it is short has
    // something to clear.
    h->stepSeconds(0.5);
    ASSERT_GT(first.TrailRenderer->points().size(), 1u);
    Dodge_Bullets_CannonBall& second = FireAt({3, 0, 0}, {3, 0, 5});
    EXPECT_NE(&second, &first) << "a ball in flight is not taken";
    EXPECT_EQ(cannons().CannonBalls.size(), 2u);
    // Switching the object off is what marks a ball as free to reuse. The next shot then takes
    // this one, and the pool stays at two instead of growing to three.
    first.gameObject()->setActive(false);
    Dodge_Bullets_CannonBall& again = FireAt({-3, 0, 0}, {-3, 0, 5});
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(first.TrailRenderer->points().size() <= 1u) << "no streak from where it was before";
    EXPECT_EQ(cannons().CannonBalls.size(), 2u);
}

TEST_F(DodgeBulletsTest, TheSpotsOfAMapBoundTheCannons) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StartPlaying();
    auto& pos = *cannons().dodgeBulletsCannonPos;
    // No spot in use: never a cannon.
    pos.ListIndexAvailable.clear();
    h->stepSeconds(3);
    EXPECT_EQ(cannons().ActiveCannons(), 0);
    // A pause curve of 0 and every spot free: a cannon a frame until all twelve stand.
    cannons().MaxTime = engine::AnimationCurve::constant(0, 1, 0);
    // Refills the list cleared above with all twelve spots, so the number of cannons is now
    // limited by the spots and not by the pause.
    pos.Init();
    h->step(12);
    EXPECT_EQ(cannons().ActiveCannons(), 12);
    EXPECT_TRUE(pos.ListIndexAvailable.empty());
    // The pause is still 0, so only the empty list holds back a thirteenth cannon.
    h->step(5);
    EXPECT_EQ(cannons().ActiveCannons(), 12);
    // Spot bookkeeping: a freed spot is listed once, a taken one loses its first entry.
    pos.AddAvailiable(3);
    // The list is empty by now, so adding 3 twice shows that a duplicate is refused. A spot listed
    // twice could be drawn for two cannons at once.
    pos.AddAvailiable(3);
    EXPECT_EQ(pos.ListIndexAvailable, std::vector<int>{3});
    pos.RemoveAvailiable(3);
    // -1 stands for no free spot, so a caller has to test for it before using the result as an
    // index.
    EXPECT_EQ(pos.GetRandomIndex(), -1);
}

TEST_F(DodgeBulletsTest, ASceneWithoutEnemiesIsWonInTheFirstFrameOfPlay) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // Done before play starts: with an empty list the condition that all enemies are out holds at
    // once, without any hit.
    game().Enemies.clear();
    StartPlaying();
    h->step(2);  // decided in the first frame of play, reported in the next
    EXPECT_EQ(Record().Win, 1);
}

TEST_F(DodgeBulletsTest, BrokenSceneDataIsLoggedAndPlaysOn) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // A map the scene does not have, and spots a map lists but lacks: map 0 with the spots that exist.
    game().CurMap = 7;
    // Of the four indices, 40 lies past the twelve spots and -1 below the first. Init drops both
    // and keeps 0 and 3 in their order.
    cannons().ListDodgeBulletsCannonPos[0].ListIndexUse = {0, 40, -1, 3};
    cannons().Init();
    EXPECT_TRUE(cannons().Maps[0]->activeSelf());
    EXPECT_EQ(cannons().dodgeBulletsCannonPos->ListIndexAvailable, (std::vector<int>{0, 3}));
    // No maps at all: no cannon, and the level still plays to its end.
    cannons().Maps.clear();
    cannons().Init();
    StartPlaying(false);
    // One second more than the 20 of a level without wins, which leaves room for the result to be
    // stored.
    h->stepSeconds(21);
    EXPECT_EQ(cannons().ActiveCannons(), 0);
    EXPECT_EQ(Record().Win, 1);
}

}  // namespace
