// The tug of war driven through its real scene, headless: the level table, the power bar and its bonuses,
// taps and the computer's pulls, members falling into the gap, and the three endings that hand the result
// to the shell.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "minigames/tugofwar/pull_character.h"
#include "minigames/tugofwar/pull_pad.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/progress/data_manager.h"
#include "tests/minigames/tugofwar/tug_of_war_fixture.h"

namespace {

using test::Match;
using test::TugOfWarTest;

// Looks the record up again on each call, so a test reads the counts as they stand at that moment.
// The lookup is dereferenced unchecked, so the level has to be open first.
const GamePlayData& Record() {
    return *DataManager::Instance->GetGamePlayData(Game13::pullControl::kSceneName);
}

// Goes from the rigidbody to the script on the same game object; a member without a PullCharacter
// would be a null dereference here.
Game13::PullCharacter& Character(const engine::Ref<engine::Rigidbody>& member) {
    return *member->gameObject()->getComponent<Game13::PullCharacter>();
}

// The table entry is the number of wins held within 0 to 5: 4 wins give entry 4 and a 0.62 s
// sweep, while 9 wins stay on entry 5 at 0.55 s. INT_MAX and -3 cover both ends, where an index
// taken straight from the wins would leave the table.
TEST(TugOfWarLevels, TheIndicatorSweepsFasterWithEveryLevelWonUpToTheLastEntry) {
    struct Case {
        int wins, entry;
        float tapDuration;
    };
    for (const Case c : {Case{0, 0, 1.2f}, Case{1, 1, 1.0f}, Case{4, 4, 0.62f}, Case{5, 5, 0.55f},
                         Case{9, 5, 0.55f}, Case{INT_MAX, 5, 0.55f}, Case{-3, 0, 1.2f}}) {
        SCOPED_TRACE(c.wins);
        // The harness belongs to the loop body, so each case tears its engine down before the next
        // one starts.
        auto h = test::OpenTugOfWar({.wins = c.wins});
        ASSERT_TRUE(h);
        const Game13::pullControl& game = *Game13::pullControl::MyInstance;
        const Game13::CanvasManager& canvas = *Game13::CanvasManager::Instance;
        EXPECT_EQ(game.LevelEntry(), c.entry);
        EXPECT_FLOAT_EQ(canvas.Duration, c.tapDuration);
        EXPECT_EQ(game.State(), Match::Waiting);
        // The clock reads seconds and hundredths, so this is thirty seconds and not thirty
        // minutes.
        EXPECT_EQ(canvas.TxtTimer->text, "30:00");
        EXPECT_TRUE(canvas.GOTutorial->activeInHierarchy());
        EXPECT_FALSE(canvas.GOPowerBar->activeInHierarchy());
        EXPECT_EQ(game.playerCount, 5);
        EXPECT_EQ(game.enemyCount, 5);
    }
}

TEST(TugOfWarScene, TheTeamsAreLargeEnoughForTheWinAndTheLossAndStandKinematicOnTheRope) {
    auto h = test::OpenTugOfWar();
    ASSERT_TRUE(h);
    const Game13::pullControl& game = *Game13::pullControl::MyInstance;
    EXPECT_FALSE(game.HaveRevive);
    // The loss needs a member after the ones that may fall, the win one after the three that fall.
    EXPECT_GT(game.playerCount, Game13::pullControl::kPlayerFallsBeforeLoss);
    EXPECT_GT(game.enemyCount, Game13::pullControl::kEnemyFallsBeforeWin);
    ASSERT_EQ(game.playerRb.size(), game.ListPlayerRb.size());
    ASSERT_EQ(game.enemyRb.size(), game.ListEnemyRb.size());
    const engine::Vec3 toPlayer = game.PullDirection();
    for (const auto* team : {&game.ListPlayerRb, &game.ListEnemyRb}) {
        const bool own = team == &game.ListPlayerRb;
        // Starting below zero lets the front member pass even if it stands at distance 0.
        float last = -1;
        for (const auto& member : *team) {
            ASSERT_TRUE(member);
            EXPECT_TRUE(member->isKinematic());
            EXPECT_EQ(member->gameObject()->tag(), own ? "Player" : "enemy");
            EXPECT_FALSE(Character(member).IsRagdoll());
            for (const auto& part : Character(member).ArrRigidbodies) EXPECT_TRUE(part->isKinematic());
            // Front first: each member farther from the gap than the one before.
            const float fromGap = std::abs(engine::dot(member->transform()->position(), toPlayer));
            EXPECT_GT(fromGap, last);
            last = fromGap;
        }
    }
    for (const auto& segment : game.rope) EXPECT_TRUE(segment->isKinematic());
}

TEST_F(TugOfWarTest, TapToPlayStartsThePullingAndIsNotAPull) {
    // A failed ASSERT inside Open returns only from Open. The wrapper ends the test as well,
    // before game() dereferences an instance that may not exist.
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    EXPECT_EQ(game().State(), Match::Pulling);
    EXPECT_TRUE(canvas().GOPowerBar->activeInHierarchy());
    EXPECT_FALSE(canvas().GOTutorial->activeInHierarchy());
    // Half a second at the default frame time, for the animators to reach their pulling state.
    h->step(30);
    EXPECT_EQ(Character(game().playerRb.front()).Animator->currentStateName(), "Pull");
    EXPECT_EQ(Character(game().enemyRb.back()).Animator->currentStateName(), "Pull");
    // Only the computer pulled: the press on tap-to-play went to the shell.
    EXPECT_EQ(game().Taps(), 0);
    // The bound is not strict because the point here is only that nothing moved the group toward
    // the player.
    EXPECT_LE(Offset(), 0);
}

// The pull is spread over PlayerPullDuration, so its sum over the frames must come to pullSpeed /
// 60 whether those frames last 1/30 s or 1/144 s.
TEST_F(TugOfWarTest, ATapPullsTheSameAtAnyFrameRate) {
    for (const double frameTime : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
        SCOPED_TRACE(frameTime);
        ASSERT_NO_FATAL_FAILURE(Open({.frameTime = frameTime}));
        Start();
        game().BotPullForce = 0;  // the tap alone
        // The computer has already pulled once during Start, so the tap is measured from here and
        // not from the starting position.
        const float before = Offset();
        PlaceIndicator(canvas().OffsetIndicator);  // outside both zones: no bonus
        TapPad();
        // The extra 0.2 s lets the pull finish even at the coarsest frame time, where one frame
        // alone is 0.033 s.
        h->stepSeconds(game().PlayerPullDuration + 0.2);
        EXPECT_NEAR(Offset() - before, game().pullSpeed / 60.0f, 1e-4f);
    }
}

TEST_F(TugOfWarTest, TapsStillUnderWayAndComputerPullsAddUp) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    const float before = Offset();
    // A computer pull moves the group by its force over 60 in one go, unlike a tap, which is
    // spread over time.
    const float pull = game().BotPullForce / 60.0f;
    for (int i = 0; i < 3; ++i) {
        PlaceIndicator(canvas().OffsetIndicator);
        TapPad();  // two frames apart: each tap starts while the one before is under way
    }
    // The three taps took six frames, or 0.1 s, so about 1.2 s pass in all. The computer's pulls
    // at 0.5 s and 1.0 s fall inside that and the one at 1.5 s does not; a longer wait would
    // change the expected count.
    h->stepSeconds(1.1);
    // The computer pulled twice meanwhile (every half second), on top of the three taps.
    EXPECT_EQ(game().Taps(), 3);
    EXPECT_NEAR(Offset() - before, 3 * game().pullSpeed / 60.0f - 2 * pull, 1e-4f);
}

// The first pull comes as soon as the level runs and resets the countdown to BotPullDuration. The
// rest of the test freezes that countdown with a hold and checks that it goes on from the same
// value.
TEST_F(TugOfWarTest, TheComputerPullsOnTheFirstFreeFrameAndAHoldPausesItsCountdown) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    const float pull = game().BotPullForce / 60.0f;
    EXPECT_NEAR(Offset(), -pull, 1e-5f) << "botPullTime starts at 0";
    EXPECT_FLOAT_EQ(game().botPullTime, game().BotPullDuration);

    // The hold outlasts the next two waits, 1.2 + 1.0 = 2.2 s, and ends within the third, at 2.9
    // s.
    HoldPad(2.8);
    h->stepSeconds(1.2);  // the press's own pull is carried out
    const float held = Offset();
    const float countdown = game().botPullTime;
    h->stepSeconds(1.0);
    ASSERT_TRUE(game().Pad->IsHeld());
    EXPECT_FLOAT_EQ(game().botPullTime, countdown) << "paused while held";
    EXPECT_NEAR(Offset(), held, 1e-5f) << "neither side pulls while held";
    // The pad has been free for about 0.1 s after this, enough for the countdown to drop but not
    // to run out.
    h->stepSeconds(0.7);
    ASSERT_FALSE(game().Pad->IsHeld());
    EXPECT_LT(game().botPullTime, countdown) << "it resumes where it stopped";
    EXPECT_GT(game().botPullTime, 0);
    EXPECT_NEAR(Offset(), held, 1e-5f);
    // About 0.1 s of the countdown is already spent, so stepping its full former value passes zero
    // once and stops well before a second pull.
    h->stepSeconds(countdown);
    EXPECT_NEAR(Offset(), held - pull, 1e-5f);
}

// Green spans 350 to 450 and orange 270 to 530, edges included, and green wins where they overlap.
// So 349 gives 2.5, 450 gives 5 and 531 gives 0. Every position is tried at scale 1 and 1.25,
// because a tap can land while the bar is still enlarged by the previous one.
TEST_F(TugOfWarTest, TheBonusIsTheZoneTheIndicatorStoodInEvenMidPulse) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    const float green = 400, greenHalf = 50, orangeHalf = 130;  // the zones' centre and half widths
    struct Case {
        float x, bonus;
        const char* where;
    };
    const Case cases[] = {{green, 5, "green centre"},
                          {green - greenHalf, 5, "green's left edge"},
                          {green + greenHalf, 5, "green's right edge"},
                          {green - greenHalf - 1, 2.5f, "orange, left of green"},
                          {green + orangeHalf, 2.5f, "orange's right edge"},
                          {green + orangeHalf + 1, 0, "past orange"},
                          {canvas().OffsetIndicator, 0, "the start of the bar"}};
    for (const float scale : {1.0f, 1.25f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.where) + " at scale " + std::to_string(scale));
            PlaceIndicator(c.x);
            // No frame is stepped inside the loop, so the scale set by hand is the one the bonus
            // is worked out under.
            canvas().RTImageBar->transform()->setLocalScale({scale, scale, 1});
            EXPECT_FLOAT_EQ(canvas().GetBonusForceByUI(), c.bonus);
            engine::tween::killAll(canvas().RTImageBar->transform());
        }
    }
}

TEST_F(TugOfWarTest, ATapMarksTheIndicatorPulsesTheBarAndRestartsTheSweepOnce) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    h->stepSeconds(0.5);
    // The indicator keeps OffsetIndicator clear at both ends of the bar, so a sweep covers the
    // width less twice that offset.
    const float speed =
        (canvas().RTImageBar->rect().width - 2 * canvas().OffsetIndicator) / canvas().Duration;
    const float stoppedAt =
        canvas().RTIndicatorContainer->anchoredPosition.x;  // the press lands before it moves on
    TapPad();                                               // pressed in the first of its two frames
    const float offset = canvas().OffsetIndicator;
    EXPECT_NEAR(canvas().RTFakeIndicator->anchoredPosition.x, stoppedAt, 0.01f) << "the marker";
    EXPECT_GT(canvas().ImgFakeIndicator->color.a, 0.9f);
    // One sweep from the start of the bar, at its own speed (two sweeps would double it).
    const float x0 = canvas().RTIndicatorContainer->anchoredPosition.x;
    // The tap was followed by two frames of sweeping, give or take one.
    EXPECT_NEAR(x0, offset + 2 * speed / 60.0f, speed / 60.0f);
    // Taking off the two frames already stepped lands 0.25 s after the press, when the bar is at
    // its largest.
    h->stepSeconds(0.25 - 2 / 60.0);
    EXPECT_NEAR(canvas().RTImageBar->transform()->localScale().x, canvas().ScaleEffFactor, 0.02f);
    EXPECT_NEAR(canvas().RTIndicatorContainer->anchoredPosition.x - x0, speed * (0.25f - 2 / 60.0f),
                speed / 60.0f);
    // By 0.55 s after the press the pulse is over and the scale must be back to exactly 1, or
    // repeated taps would let it drift.
    h->stepSeconds(0.3);
    EXPECT_FLOAT_EQ(canvas().RTImageBar->transform()->localScale().x, 1);
    // The marker fades more slowly than the bar pulses, so it is checked 1.15 s after the press.
    h->stepSeconds(0.6);
    EXPECT_FLOAT_EQ(canvas().ImgFakeIndicator->color.a, 0) << "faded";
    // The indicator was stopped where it stood, not sent on to its end.
    EXPECT_GT(stoppedAt, offset);
    EXPECT_LT(stoppedAt, canvas().RTImageBar->rect().width - offset);
}

TEST_F(TugOfWarTest, TwoOwnMembersFallAndTheThirdAtTheGapLosesWithoutFalling) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    // With the computer's force at zero only Drag moves the group from here on, which keeps the
    // distances below predictable.
    game().BotPullForce = 0;
    Drag(-1.6f);  // past the first two members' reach of the gap
    EXPECT_EQ(game().PlayerFallen(), 2);
    EXPECT_EQ(game().State(), Match::Pulling);
    for (int i : {0, 1}) {
        // playerRb keeps the whole team in its original order, while ListPlayerRb holds only those
        // still standing. A fallen member can therefore still be reached by its index here.
        const auto& member = game().playerRb[static_cast<size_t>(i)];
        EXPECT_FALSE(member->isKinematic());
        EXPECT_TRUE(member->useGravity());
        EXPECT_EQ(member->transform()->parent(), nullptr) << "it left the group";
    }
    ASSERT_TRUE(h->stepUntil([&] { return Character(game().playerRb[0]).Broken(); }, 5))
        << "the first one breaks on the spikes";
    EXPECT_TRUE(Character(game().playerRb[0]).GOBlood->activeSelf());
    EXPECT_TRUE(Character(game().playerRb[0]).IsRagdoll());

    // Brings the total to about 3.2 at most, since the drag stops as soon as the ending begins.
    Drag(-1.6f);
    EXPECT_EQ(game().State(), Match::Losing);
    EXPECT_EQ(game().PlayerFallen(), 2) << "the third starts the loss without falling";
    EXPECT_FALSE(canvas().GOPowerBar->activeInHierarchy()) << "the bar goes as the ending starts";
    h->stepSeconds(1.3);
    EXPECT_TRUE(game().Leveranim->enabled());
    // The two fallen members have left this list, which is why the one on the spikes can be
    // checked separately below.
    for (const auto& member : game().ListPlayerRb) EXPECT_FALSE(member->isKinematic()) << "thrown";
    EXPECT_TRUE(game().playerRb[0]->isKinematic()) << "the one lying on the spikes is not thrown again";
    h->step(30);
    EXPECT_EQ(Character(game().enemyRb.back()).Animator->currentStateName(), "Victory");
    for (const auto& member : game().playerRb) EXPECT_TRUE(Character(member).IsRagdoll());
    for (const auto& segment : game().rope) EXPECT_FALSE(segment->isKinematic());
    EXPECT_EQ(Record().Lose, 0) << "the result waits for the end of the sequence";
    ASSERT_TRUE(StepTo(Match::Lost, 5));
    EXPECT_EQ(Record().Lose, 1);
    EXPECT_EQ(Record().Win, 0);
    EXPECT_FALSE(canvas().GOPowerBar->activeInHierarchy());
    EXPECT_FALSE(canvas().GOTimer->activeInHierarchy());
    EXPECT_NEAR(glm::distance(game().TFMainCamera->position(), game().TFCamLose2->position()), 0, 0.01f);
}

TEST_F(TugOfWarTest, ThreeComputerMembersFallAndTheFourthAtTheGapWins) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    game().BotPullForce = 0;
    // The distance is split so that the state between the third fall and the win can be seen: 3.6
    // drops three members, and by 4.2 the fourth has reached the gap.
    Drag(3.6f);
    EXPECT_EQ(game().EnemyFallen(), 3);
    EXPECT_EQ(game().State(), Match::Pulling);
    Drag(0.6f);
    ASSERT_EQ(game().State(), Match::Winning);
    EXPECT_EQ(game().EnemyFallen(), 3);
    h->stepSeconds(1.25);
    // The blast throws the computer's team away from a point below its centre.
    const engine::Vec3 blast = game().TFExplosionEnemy->position() - engine::Vec3(0, 1, 0);
    for (const auto& member : game().ListEnemyRb) {
        EXPECT_FALSE(member->isKinematic());
        // A positive dot product with this vector means the member is moving away from the blast,
        // whatever its speed or sideways drift.
        const engine::Vec3 away = member->worldCenterOfMass() - blast;
        EXPECT_GT(engine::dot(member->velocity(), away), 0);
        EXPECT_GT(member->velocity().y, 0);
    }
    for (const auto& member : game().ListPlayerRb) EXPECT_TRUE(member->isKinematic()) << "the winners stand";
    h->step(30);
    EXPECT_EQ(Character(game().playerRb.back()).Animator->currentStateName(), "Victory");
    for (const auto& member : game().enemyRb) EXPECT_TRUE(Character(member).IsRagdoll());
    // The record, star and cash are read only after this state is reached, because the result is
    // handed over at the end of the sequence.
    ASSERT_TRUE(StepTo(Match::Won, 6));
    EXPECT_EQ(Record().Win, 1);
    EXPECT_EQ(Record().Lose, 0);
    EXPECT_EQ(DataManager::Instance->Star, 1);
    EXPECT_EQ(DataManager::Instance->Cash, 100);
}

TEST_F(TugOfWarTest, TheClockTurnsRedAndTheTimeOutBlowsUpBothTeamsForALoss) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    game().BotPullForce = 0;
    // Reading Timer now allows for the time Start has used. The clock stops 0.1 s short of the red
    // threshold, and the next 0.2 s carry it across.
    h->stepSeconds(game().Timer - game().RedTimer - 0.1);
    EXPECT_NE(canvas().TxtTimer->color, (engine::Color{1, 0, 0, 1}));
    h->stepSeconds(0.2);
    EXPECT_EQ(canvas().TxtTimer->color, (engine::Color{1, 0, 0, 1}));
    ASSERT_TRUE(StepTo(Match::TimeOut, 11));
    // An exact zero: the last frame must not leave the clock slightly negative.
    EXPECT_EQ(game().Timer, 0);
    EXPECT_EQ(canvas().TxtTimer->text, "00:00");
    h->stepSeconds(1.5);
    for (const auto* team : {&game().playerRb, &game().enemyRb})
        for (const auto& member : *team) {
            EXPECT_TRUE(Character(member).IsRagdoll());
            // A ragdoll part that is no longer kinematic shows that physics has taken over the
            // body, beyond the flag checked above.
            EXPECT_FALSE(Character(member).ArrRigidbodies.front()->isKinematic());
        }
    ASSERT_TRUE(StepTo(Match::Lost, 6));
    EXPECT_EQ(Record().Lose, 1);
    EXPECT_EQ(DataManager::Instance->Star, 0);
}

TEST_F(TugOfWarTest, OnlyTheFirstEndingCounts) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    game().BotPullForce = 0;
    Drag(4.2f);
    ASSERT_EQ(game().State(), Match::Winning);
    // The clock stops, and nothing else reaching the gap starts another ending.
    const float timer = game().Timer;
    Drag(-4.0f);
    TapPad();
    h->stepSeconds(0.5);
    // Compared exactly, so even a single frame of countdown after the ending would show.
    EXPECT_EQ(game().Timer, timer);
    EXPECT_EQ(game().PlayerFallen(), 0);
    ASSERT_TRUE(StepTo(Match::Won, 8));
    EXPECT_EQ(Record().Win, 1);
    EXPECT_EQ(Record().Lose, 0);
}

TEST_F(TugOfWarTest, AContactWithNobodyLeftStandingIsIgnored) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    // The collider is fetched while the list still has a front member; enemyRb goes on holding
    // that member after the clear.
    engine::Collider& front = *game().ListEnemyRb.front()->gameObject()->getComponent<engine::Collider>();
    game().ListEnemyRb.clear();
    // The trigger is called directly, so the contact arrives without physics having to produce it.
    // With the list empty there is no front member to compare it with.
    game().onTriggerEnter(front);
    EXPECT_EQ(game().State(), Match::Pulling);
    // A member other than the front one is ignored too.
    engine::Collider& second = *game().ListPlayerRb[1]->gameObject()->getComponent<engine::Collider>();
    // The first member still stands in front, so this contact is out of turn and must neither
    // count as a fall nor release the body.
    game().onTriggerEnter(second);
    EXPECT_EQ(game().PlayerFallen(), 0);
    EXPECT_TRUE(game().ListPlayerRb[1]->isKinematic());
}

// Whole minutes are dropped and hundredths are cut off, not rounded. So 75.5 shows 15:50, 60 shows
// 00:00, 9.876 shows 09:87, and 59.999 stays at 59:99 instead of rolling over.
TEST(TugOfWarClock, TheClockShowsSecondsWithinTheMinuteAndHundredths) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (const Case c : {Case{30, "30:00"}, Case{9.876f, "09:87"}, Case{0, "00:00"}, Case{75.5f, "15:50"},
                         Case{60, "00:00"}, Case{0.004f, "00:00"}, Case{59.999f, "59:99"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Game13::CanvasManager::TimerText(c.seconds), c.text);
    }
}

}  // namespace
