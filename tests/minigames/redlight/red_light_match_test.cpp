// Red light, green light played headless through the real hold: the green and red cycle with its guards and
// counter, being caught, the time-out and its sweep, the finish (also in the last hundredth), the revive,
// and the clock's text.
#include <gtest/gtest.h>

#include <string>

#include "minigames/common/soilder.h"
#include "minigames/redlight/enemy.h"
#include "minigames/redlight/my_input.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/physics/collider.h"
#include "platform/ui/text.h"
#include "tests/minigames/redlight/red_light_fixture.h"

namespace {

using Game2::Detector;
using Game2::EndCause;
using Phase = Game2::Detector::Phase;

// Keys of the stored results, read through Setting(). The record goes up after a loss as well as
// after a win.
constexpr const char* kWin = "2_Red_Light_Win";
constexpr const char* kLose = "2_Red_Light_Lose";
constexpr const char* kRecord = "Game2_Game_Record";

class RedLightMatch : public test::RedLightTest {};

// Whole minutes are dropped, so 75.5 reads 15:50 and a full 60 reads the same as 0. Below a
// second, 0.019 shows 01 and not 02, and a time just under zero shows as zero.
TEST(RedLightClock, ShowsSecondsWithinTheMinuteAndHundredthsOfTheRoundedTime) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (const Case c :
         {Case{60.0f, "00:00"}, Case{59.98f, "59:98"}, Case{75.5f, "15:50"}, Case{9.25f, "09:25"},
          Case{0.019f, "00:01"}, Case{0.0f, "00:00"}, Case{-0.01f, "00:00"}})
        EXPECT_EQ(Detector::ClockText(c.seconds), c.text) << c.seconds;
}

// Follows one whole red light: the turn of the head, the held crowd, the shots, the return to
// green and the removal of the bodies. The waits add up, so changing one moves all the later
// checks.
TEST_F(RedLightMatch, ARedLightStopsTheCrowdShootsTheSuspectsAndGivesWayToGreen) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Phase(), Phase::Waiting);
    EXPECT_FALSE(game().GOHeader->activeSelf()) << "the header waits for play";
    Start();
    EXPECT_EQ(Phase(), Phase::Green);
    EXPECT_TRUE(game().GOHeader->activeSelf());
    const int roster = static_cast<int>(field().enemiesList.size());
    ASSERT_EQ(roster, 32);
    int waveEnds = 0;
    doll().OnWaveEnd.Add("test", [&] { ++waveEnds; });

    // The clock counts down and buzztimer is the reading at which the head turns, so the
    // difference between them is the green time left.
    const float turnAt = doll().buzztimer;
    EXPECT_NEAR(doll().timer - turnAt, 4.0f, 0.05f) << "a green phase lasts TimeGreenLight of clock";
    ASSERT_TRUE(StepToPhase(Phase::Turning));
    EXPECT_LE(doll().timer, turnAt);
    ASSERT_TRUE(StepToPhase(Phase::Red, 1));
    EXPECT_TRUE(field().stopmovement);
    // Two to four runners move from enemiesList to DummyList when the light turns red. With three
    // suspects, for example, the roster drops from 32 to 29.
    const int suspects = static_cast<int>(field().DummyList.size());
    EXPECT_GE(suspects, 2);
    EXPECT_LE(suspects, 4);
    EXPECT_EQ(static_cast<int>(field().enemiesList.size()), roster - suspects) << "suspects leave the roster";
    h->stepSeconds(0.3);
    // canRun reads true here on runners that stand still, so the flag alone does not show that
    // they are held; the position compared below does, for the first of them.
    for (const auto& runner : field().enemiesList) EXPECT_TRUE(runner->canRun) << "every runner is held";
    const engine::Vec3 at = field().enemiesList[0]->transform()->position();
    h->stepSeconds(0.3);
    EXPECT_LT(engine::distance(field().enemiesList[0]->transform()->position(), at), 0.01f) << "held at once";

    h->stepSeconds(0.8);  // the guards fire 1 s into the red phase
    EXPECT_EQ(doll().wave, 1);
    for (const auto& suspect : field().DummyList) EXPECT_TRUE(suspect && suspect->isDead);
    // The hips are read at two moments, and a drop of more than 0.3 shows the fall. Both readings
    // must come before the body is taken off the field, as the pointer is of no use afterwards.
    const engine::Transform* hips = field().DummyList[0]->transform()->find("Figure/Model/Hips");
    ASSERT_TRUE(hips);
    const float standing = hips->position().y;
    h->stepSeconds(0.8);
    EXPECT_LT(hips->position().y, standing - 0.3f) << "a shot runner falls as a ragdoll";
    int shots = 0;
    for (const auto& guard : doll().guards) shots += guard->ShotsFired();
    EXPECT_EQ(shots, 4) << "every guard fires once";

    ASSERT_TRUE(StepToPhase(Phase::Green, 2));
    EXPECT_EQ(waveEnds, 1);
    EXPECT_FALSE(field().stopmovement);
    EXPECT_GT(doll().timer - doll().buzztimer, 3.7f) << "a fresh green phase of TimeGreenLight";
    EXPECT_LE(doll().timer - doll().buzztimer, 4.0f);
    h->stepSeconds(3.0);
    // Shot runners are taken off the field IntervalKillEnemy after their death.
    int onField = 0;
    // An entry whose runner has been destroyed tests false, so this counts the bodies still there
    // and does not depend on the list's length.
    for (const auto& s : field().DummyList) onField += s ? 1 : 0;
    EXPECT_EQ(onField, 0);
    EXPECT_LT(game().currentEnemyQuant, 100) << "the counter moved on";
    EXPECT_EQ(game().currentEnemyQuant % 2, 0);
}

// An injected press is seen as IsDown in the first step and as IsStay in the second. Only the
// second counts as moving, so the steps must be made one at a time.
TEST_F(RedLightMatch, MovingUnderRedIsCaughtOnTheFirstFrameOfTheHoldNotOnThePress) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    ASSERT_TRUE(StepToPhase(Phase::Red));
    Press();
    h->step(1);  // the press is seen: IsDown
    EXPECT_FALSE(player().IsDead()) << "the first frame of a press does not kill";
    h->step(1);  // IsStay
    EXPECT_TRUE(player().IsDead());
    EXPECT_EQ(field().LastEndCause(), EndCause::Caught);
    EXPECT_EQ(Setting(kLose), 1);
    EXPECT_EQ(Setting(kRecord), 1);
    // Two more seconds under the same hold must not store a second loss.
    h->stepSeconds(2);
    EXPECT_EQ(Setting(kLose), 1) << "one loss";
    EXPECT_GT(field().AliveRunners(), 10) << "no sweep: only a time-out sweeps the field";
    EXPECT_EQ(Phase(), Phase::Ended);
    EXPECT_TRUE(doll().turnhead) << "the red light waits for a revive";
}

TEST_F(RedLightMatch, AReleaseOnTheLastGreenFrameSurvives) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    Press();
    // Hold until the frame before the head turn's red phase, then let go: the release lands on that frame.
    ASSERT_TRUE(h->stepUntil([&] { return Phase() == Phase::Turning; }, 10));
    // The turn takes 0.5 s, and this stops two frames of 1/60 s short of its end. The assertion
    // below proves that red has not begun, and the three steps after the release carry the match
    // into it.
    h->stepSeconds(0.5 - 2.0 / 60.0);
    ASSERT_FALSE(field().stopmovement);
    Release();
    h->step(3);
    EXPECT_TRUE(field().stopmovement);
    EXPECT_FALSE(player().IsDead());
}

TEST_F(RedLightMatch, ReviveAfterBeingCaughtLetsTheRedLightEndAndTheMatchGoOn) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    ASSERT_TRUE(StepToPhase(Phase::Red));
    Press();
    h->step(3);
    ASSERT_TRUE(player().IsDead());
    // Kept to show that the clock stands still: it is compared for exact equality after three
    // seconds of being dead.
    const float clock = doll().timer;
    h->stepSeconds(3);
    EXPECT_TRUE(field().stopmovement) << "the doll waits while the player lies dead";
    EXPECT_EQ(doll().timer, clock) << "the clock stands while the match is over";
    // No Release() has been injected, so the finger is still down when the player revives. The old
    // hold must not count as a new one, or the player would be caught again under the same red
    // light.
    game().Revive();
    h->step(1);
    EXPECT_FALSE(player().IsDead());
    EXPECT_FALSE(field().GameEnd());
    EXPECT_FALSE(player().MyInput->IsStay());
    h->stepSeconds(1.1);
    EXPECT_FALSE(field().stopmovement) << "the head turns back 1 s after the revive";
    EXPECT_EQ(Phase(), Phase::Green);
    const float z = player().transform()->position().z;
    // A full second of green with the old hold must leave z exactly as it was. Only a new press
    // after a release starts the run again.
    h->stepSeconds(1);
    EXPECT_EQ(player().transform()->position().z, z)
        << "the finger still down does not run until pressed again";
    Release();
    Press();
    h->stepSeconds(0.5);
    EXPECT_GT(player().transform()->position().z, z + 1);
}

TEST_F(RedLightMatch, TimeOutKillsThePlayerOnceAndSweepsTheFieldHalfASecondLater) {
    // Starts the clock at 3 s, less than the 4 s of a green phase, so the time can run out before
    // the first red light.
    ASSERT_NO_FATAL_FAILURE(Open(
        [](engine::Scene& scene) { scene.findByName("Detector")->getComponent<Detector>()->timer = 3.0f; }));
    Start();
    ASSERT_TRUE(h->stepUntil([&] { return field().GameEnd(); }, 5));
    EXPECT_EQ(field().LastEndCause(), EndCause::TimeOut);
    EXPECT_EQ(doll().timer, 0.0f);
    EXPECT_TRUE(player().IsDead());
    EXPECT_EQ(doll().timerText->text, "00:00");
    EXPECT_EQ(doll().timerText->color, (engine::Color{1, 0, 0, 1}));
    // Ticks 0.5 s apart over 3 s make at least six.
    EXPECT_GE(doll().TicksPlayed(), 6) << "a tick every 0.5 s through the last 3 s";
    const int wave = doll().wave;
    // Checked before the sweep, so that finding nobody alive 0.6 s later can be put down to the
    // guards.
    EXPECT_GT(field().AliveRunners(), 0);
    h->stepSeconds(0.6);
    EXPECT_EQ(field().AliveRunners(), 0) << "the guards sweep every runner still on the field";
    EXPECT_EQ(doll().wave, wave + 1);
    h->stepSeconds(1);
    EXPECT_EQ(Setting(kLose), 1);
    EXPECT_EQ(Setting(kRecord), 1);

    // A revive leaves no time: the match ends by time-out again on the next frame.
    game().Revive();
    // The clock is still at zero after the revive, so two steps are enough for a second death and
    // a second stored loss.
    h->step(2);
    EXPECT_TRUE(player().IsDead());
    EXPECT_EQ(Setting(kLose), 2);
}

TEST_F(RedLightMatch, AFinishInTheLastHundredthIsAWinAndASecondContactNoSecondWin) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    // The finish touched with 0.005 s on the clock, through the player's own contact handler.
    engine::Collider* finish = h->findObject("FinishTrigger")->getComponent<engine::Collider>();
    // Less than one frame of time is left, so the next step would run the clock out. The contact
    // is made before that step, which puts the finish and the time-out in the same frame, and the
    // finish must win.
    doll().timer = 0.005f;
    player().onTriggerEnter(*finish);
    h->step(2);
    EXPECT_TRUE(player().Finished());
    EXPECT_EQ(field().LastEndCause(), EndCause::Finish);
    EXPECT_FALSE(player().IsDead()) << "a finish is no time-out";
    player().onTriggerEnter(*finish);  // a second contact
    h->step(2);
    // The rewards are read only after a wait, and both contacts lie before it. One win, one star
    // and 100 cash therefore show that the second contact added nothing.
    h->stepSeconds(2.5);
    EXPECT_EQ(Setting(kWin), 1);
    EXPECT_EQ(Setting(kLose), 0);
    EXPECT_EQ(Setting("Star"), 1);
    EXPECT_EQ(Setting("Cash"), 100);
    EXPECT_EQ(Setting(kRecord), 1);
    h->stepSeconds(3);
    EXPECT_EQ(Setting(kWin), 1) << "one win";
    EXPECT_GT(field().AliveRunners(), 0) << "no sweep after a win";
}

}  // namespace

namespace {

// At a desktop: Space holds as a finger would, A steers left, and letting go of Space stops the runner.
TEST_F(RedLightMatch, SpaceHoldsAndASteersAtADesktop) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    // Injects a key event by name in place of a touch; like Press(), it takes effect only when the
    // harness steps.
    auto key = [&](engine::InputEvent::Type type, const char* name) {
        engine::InputEvent e;
        e.type = type;
        e.key = name;
        h->engine().input().inject(e);
    };
    const engine::Vec3 start = player().transform()->position();
    key(engine::InputEvent::Type::KeyDown, "Space");
    key(engine::InputEvent::Type::KeyDown, "A");
    h->stepSeconds(1.0);
    const engine::Vec3 moved = player().transform()->position();
    // One second at full speed must cover more than 3.5 units forward and also more than 3.5 to
    // the left, so steering does not take the place of running.
    EXPECT_GT(moved.z, start.z + 3.5f) << "forward at the run speed";
    EXPECT_LT(moved.x, start.x - 3.5f) << "and left as the stick at full deflection";
    key(engine::InputEvent::Type::KeyUp, "Space");
    key(engine::InputEvent::Type::KeyUp, "A");
    // Gives the key releases three frames to take effect before the resting place is read, which
    // is then compared exactly.
    h->step(3);
    const engine::Vec3 stopped = player().transform()->position();
    h->stepSeconds(0.5);
    EXPECT_EQ(player().transform()->position(), stopped);
}

}  // namespace
