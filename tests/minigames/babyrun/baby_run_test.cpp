// Baby Run driven through its real scene, headless: the opening, the carrier and the camera on it, lane
// changes by the joystick, the lunges (never all lanes at once) and their bites, the death and the loss, and
// the run to the end: the jump, the turn, the dance, the win and the figures' collapse at the finish.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "minigames/arcade/babyrun/attack_area.h"
#include "minigames/arcade/babyrun/camera.h"
#include "minigames/arcade/babyrun/ui.h"
#include "minigames/arcade/common/loss_cause.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/spline_component.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/ui/joystick.h"
#include "platform/ui/text.h"
#include "shell/utility/slider.h"
#include "tests/minigames/babyrun/baby_run_fixture.h"

namespace test {
namespace {

TEST_F(BabyRunTest, TheRunIsLaidOutAtCreationAndTheLevelChangesNothing) {
    for (const int wins : {0, 5}) {
        SCOPED_TRACE(wins);
        ASSERT_NO_FATAL_FAILURE(Open(wins));
        EXPECT_EQ(game().Level(), wins);
        EXPECT_EQ(game().MyStateVal, RunState::Waiting);
        EXPECT_FALSE(game().HaveRevive);
        EXPECT_FLOAT_EQ(game().TimePlay, 25);
        EXPECT_EQ(game().UI->PlayTime->text, "25:00");
        EXPECT_EQ(game().MovingObject->position(), game().Begin->position());
        EXPECT_FLOAT_EQ(game().totalMovingTime, game().TimePlay + game().TimeWaiting);
        EXPECT_GE(game().curTimeAttack, 3);
        EXPECT_LE(game().curTimeAttack, 3 + game().MinTimeAttack);
        EXPECT_EQ(runner().CurLane, 1);
        EXPECT_FLOAT_EQ(runner().transform()->localPosition().x, game().LaneDistance);
        ASSERT_EQ(game().Enemies.size(), 3u);
        EXPECT_EQ(game().indexAvaliable, (std::vector<int>{0, 1, 2}));
        for (int lane = 0; lane < 3; ++lane) {
            const engine::Vec3 at = figure(lane).transform()->localPosition();
            EXPECT_FLOAT_EQ(at.x, game().LaneDistance * lane);
            EXPECT_FLOAT_EQ(at.z, figure(lane).LocalPosZ);
            EXPECT_FALSE(figure(lane).AttackArea->gameObject()->activeSelf());
            EXPECT_FALSE(figure(lane).rigidbodies.empty());
        }
        // The camera and the runner ride the carrier.
        EXPECT_EQ(game().Camera->transform()->parent(), game().MovingObject.get());
        EXPECT_EQ(runner().transform()->parent(), game().MovingObject.get());
        EXPECT_EQ(game().Camera->MyStateVal, BabyRun_Camera::MyState::Waiting);
    }
}

TEST_F(BabyRunTest, TheCountdownCarriesTheRunnersAndMovesTheCameraThenPlayBegins) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    EXPECT_EQ(game().Camera->MyStateVal, BabyRun_Camera::MyState::FirstMove);
    const float startZ = game().MovingObject->position().z;
    ASSERT_TRUE(StepTo(RunState::Playing, 3.2));
    EXPECT_NEAR(game().MovingObject->position().z - startZ, 6 * 3, 0.2);  // 6 units a second
    EXPECT_EQ(game().Camera->MyStateVal, BabyRun_Camera::MyState::Focus);
    EXPECT_EQ(runner().MyStateVal, RunnerState::MoveForward);
    for (int lane = 0; lane < 3; ++lane) EXPECT_EQ(figure(lane).MyStateVal, FigureState::MoveForward);
    EXPECT_TRUE(game().UI->VariableJoystick->gameObject()->activeInHierarchy());
    EXPECT_TRUE(game().UI->Slider->gameObject()->activeInHierarchy());
}

TEST_F(BabyRunTest, TheSwipeHintGoesAtTheFirstLaneChangeOrAfterThreeSeconds) {
    for (const bool swipe : {true, false}) {
        SCOPED_TRACE(swipe);
        ASSERT_NO_FATAL_FAILURE(Open());
        StartPlaying();
        const Slider& hint = *game().UI->Slider;
        if (swipe) {
            ASSERT_TRUE(SwipeTo(2));
            EXPECT_FALSE(hint.gameObject()->activeSelf());
        } else {
            h->stepSeconds(2.9);
            EXPECT_TRUE(hint.gameObject()->activeSelf());
            h->stepSeconds(0.2);
            EXPECT_FALSE(hint.gameObject()->activeSelf());
        }
    }
}

TEST_F(BabyRunTest, HoldingTheJoystickMovesOneLanePerChangeToTheOutermostAndASmallPushDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StartPlaying();
    h->joystick(0.3f, 0);  // not past the deflection
    h->stepSeconds(0.5);
    EXPECT_EQ(runner().CurLane, 1);
    EXPECT_EQ(runner().MyStateVal, RunnerState::MoveForward);

    // Held to the left: to lane 2 and no further, a change at most every TimeChangeLane + 0.3 s.
    std::vector<int> lanes;
    std::vector<double> when;
    for (int frame = 0; frame < 90; ++frame) {
        h->joystick(-1, 0);
        if (lanes.empty() || lanes.back() != runner().CurLane) {
            lanes.push_back(runner().CurLane);
            when.push_back(h->engine().clock().time);
        }
    }
    EXPECT_EQ(lanes, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(runner().transform()->localPosition().x, 2 * game().LaneDistance);
    // Held to the right: lane by lane to lane 0.
    lanes.clear();
    when.clear();
    for (int frame = 0; frame < 120; ++frame) {
        h->joystick(1, 0);
        if (lanes.empty() || lanes.back() != runner().CurLane) {
            lanes.push_back(runner().CurLane);
            when.push_back(h->engine().clock().time);
        }
    }
    EXPECT_EQ(lanes, (std::vector<int>{2, 1, 0}));
    ASSERT_EQ(when.size(), 3u);
    EXPECT_GE(when[2] - when[1], runner().TimeChangeLane + BabyRun_Player::kLanePause - 0.02);
}

TEST_F(BabyRunTest, AtMostTwoFiguresLungeAtOnceSoOneLaneIsAlwaysFree) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StartPlaying();
    for (int call = 0; call < 3; ++call) game().EnemyAttack();
    int lunging = 0;
    for (int lane = 0; lane < 3; ++lane) lunging += figure(lane).MyStateVal == FigureState::MoveUp;
    EXPECT_EQ(lunging, 2);
    ASSERT_EQ(game().indexAvaliable.size(), 1u);
    ASSERT_TRUE(SwipeTo(game().indexAvaliable.front()));  // out of the way of both
    // Back in their places, they are ready again.
    ASSERT_TRUE(h->stepUntil([&] { return game().indexAvaliable.size() == 3; }, 3));
}

TEST_F(BabyRunTest, LungesComeFirstAfterThreeSecondsThenEveryHalfToTwoSeconds) {
    ASSERT_NO_FATAL_FAILURE(Open(0, {}, "win"));  // the bot keeps the runner alive
    Start();
    ASSERT_TRUE(StepTo(RunState::Playing, 5));
    const double begun = h->engine().clock().time;
    std::vector<double> draws;  // when a new pause between lunges was drawn
    float before = game().curTimeAttack;
    h->stepUntil(
        [&] {
            if (game().curTimeAttack > before) {
                draws.push_back(h->engine().clock().time);
                EXPECT_GE(game().curTimeAttack, game().MinTimeAttack - 0.02f);
                EXPECT_LE(game().curTimeAttack, game().MaxTimeAttack);
            }
            before = game().curTimeAttack;
            return game().MyStateVal != RunState::Playing || draws.size() >= 6;
        },
        20);
    ASSERT_GE(draws.size(), 3u);
    EXPECT_GE(draws[0] - begun, 3 - 0.05);
    EXPECT_LE(draws[0] - begun, 3 + game().MinTimeAttack + 0.05);
    for (size_t i = 1; i < draws.size(); ++i) {
        EXPECT_GE(draws[i] - draws[i - 1], game().MinTimeAttack - 0.05);
        EXPECT_LE(draws[i] - draws[i - 1], game().MaxTimeAttack + 0.05);
    }
}

TEST_F(BabyRunTest, ABiteThatCatchesTheRunnerStopsEveryoneAndLosesAfterTheDeathPause) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StartPlaying();
    BabyRun_Enemy& biter = figure(1);
    biter.SetMyState(FigureState::MoveUp);
    ASSERT_TRUE(h->stepUntil([&] { return biter.MyStateVal == FigureState::Attack; }, 1));
    EXPECT_TRUE(biter.AttackArea->gameObject()->activeSelf());
    float band = 0;
    ASSERT_TRUE(h->stepUntil(
        [&] {
            band = std::max(band, biter.AttackArea->AttackDetect->localScale().y);
            return game().MyStateVal == RunState::PlayerDead;
        },
        1));
    EXPECT_GT(band, 0.5f) << "the band grows along the lane as the bite comes";
    EXPECT_EQ(runner().MyStateVal, RunnerState::Dead);
    EXPECT_TRUE(runner().EffectDead->activeSelf());
    EXPECT_EQ(biter.MyStateVal, FigureState::MoveDown) << "the biter steps back";
    EXPECT_EQ(figure(0).MyStateVal, FigureState::Idle);
    EXPECT_EQ(figure(2).MyStateVal, FigureState::Idle);
    EXPECT_FALSE(biter.AttackArea->gameObject()->activeSelf());
    h->stepSeconds(game().TimeDead - 0.1);
    EXPECT_EQ(Stored("Lose"), 0);
    ASSERT_TRUE(StepTo(RunState::Stopped, 0.3));
    EXPECT_EQ(Stored("Lose"), 1);
    EXPECT_EQ(Stored("Win"), 0);
}

TEST_F(BabyRunTest, ALungeIntoAnotherLaneMissesTheRunner) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StartPlaying();
    ASSERT_TRUE(SwipeTo(2));
    figure(1).SetMyState(FigureState::MoveUp);
    ASSERT_TRUE(h->stepUntil([&] { return figure(1).MyStateVal == FigureState::MoveForward; }, 3));
    EXPECT_EQ(game().MyStateVal, RunState::Playing);
    EXPECT_EQ(runner().MyStateVal, RunnerState::MoveForward);
    EXPECT_FALSE(game().LossMark->Showing()) << "nothing to show";
    EXPECT_EQ(game().Camera->Cause(), nullptr);
}

TEST_F(BabyRunTest, ABiteLandingJustAfterTheClockRanOutStillKills) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StartPlaying();
    BabyRun_Enemy& biter = figure(1);
    // The bite lands 0.8 + 0.5 s after the lunge begins; the clock runs out a few frames before.
    game().TimePlay = biter.TimeAttackMoveUp + biter.TimeAttack - 0.01f;
    biter.SetMyState(FigureState::MoveUp);
    ASSERT_TRUE(h->stepUntil(
        [&] { return game().MyStateVal == RunState::PlayerDead || game().MyStateVal == RunState::Stopped; },
        3));
    EXPECT_LE(game().TimePlay, 0) << "the clock had run out when the bite landed";
    EXPECT_EQ(game().MyStateVal, RunState::PlayerDead);
    EXPECT_EQ(runner().MyStateVal, RunnerState::Dead);
    ASSERT_TRUE(StepTo(RunState::Stopped, 4));
    EXPECT_EQ(Stored("Lose"), 1);
    EXPECT_EQ(Stored("Win"), 0);
}

TEST_F(BabyRunTest, WhenTheClockRunsOutTheRunnerJumpsTurnsDancesAndWinsAndTheFiguresCollapse) {
    ASSERT_NO_FATAL_FAILURE(Open(0, [](BabyRun_Controller& game) { game.TimePlay = 3; }));
    StartPlaying();
    ASSERT_TRUE(StepTo(RunState::WaitingEnd, 4));
    EXPECT_EQ(runner().MyStateVal, RunnerState::Jump);
    EXPECT_EQ(runner().Spline->transform()->parent(), game().transform()) << "the path no longer rides along";
    EXPECT_EQ(game().UI->PlayTime->text, "00:00");
    // Through the jump: turning round in its last part, landing on the path's end.
    float highest = 0;
    ASSERT_TRUE(h->stepUntil(
        [&] {
            highest = std::max(highest, runner().transform()->position().y);
            return runner().MyStateVal == RunnerState::WaitingEnd;
        },
        2));
    EXPECT_GT(highest, 1.5f);
    const engine::Vec3 landed = runner().transform()->position();
    const engine::Vec3 end = runner().Spline->worldPointAt(1);
    EXPECT_NEAR(landed.z, end.z, 0.3f);
    h->stepSeconds(0.9);
    EXPECT_NEAR(runner().transform()->localEulerAngles().y, 180, 2) << "turned round, the short way";
    ASSERT_TRUE(h->stepUntil([&] { return runner().MyStateVal == RunnerState::Dance; }, 1));
    EXPECT_EQ(Stored("Win"), 0);
    ASSERT_TRUE(h->stepUntil([&] { return runner().MyStateVal == RunnerState::End; }, 1.2));
    EXPECT_EQ(Stored("Win"), 1);
    EXPECT_EQ(Stored("Lose"), 0);
    EXPECT_EQ(game().MyStateVal, RunState::WaitingEnd) << "the runner reported the win";
    EXPECT_NEAR(runner().transform()->localEulerAngles().y, 0, 2);
    // The carrier stopped at the end of the track, and the figures behind it collapsed at the finish.
    EXPECT_NEAR(game().MovingObject->position().z, game().JumpEnd->position().z, 1e-3f);
    for (int lane = 0; lane < 3; ++lane) {
        EXPECT_EQ(figure(lane).MyStateVal, FigureState::Die);
        EXPECT_FALSE(figure(lane).Animator->enabled());
    }
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// A finger (or the mouse) pressing the lower screen and dragging to the left moves the runner a lane to
// the left, as the player sees it.
TEST_F(BabyRunTest, AFingerDraggedOnTheLowerScreenChangesLanes) {
    ASSERT_NO_FATAL_FAILURE(Open());
    StartPlaying();
    h->drag({540, 500}, {300, 500}, 6);
    h->release({300, 500});
    ASSERT_TRUE(h->stepUntil([&] { return runner().MyStateVal == RunnerState::MoveForward; }, 2));
    EXPECT_EQ(runner().CurLane, 2);
    // Higher lanes lie to the left of the picture: the camera looks back at the runner.
    EXPECT_GT(game().Camera->transform()->right().x, -1.01f);
    EXPECT_LT(game().Camera->transform()->right().x, -0.9f);
}

}  // namespace
}  // namespace test
