// The glass bridge's bots, and its configuration's fallbacks.
#include <gtest/gtest.h>

#include "app/build_list.h"
#include "minigames/glassbridge/bot.h"
#include "minigames/glassbridge/config.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "tests/minigames/glassbridge/glassbridge_fixture.h"

namespace {

using Game10::ConfigLevelDesign;
using Game10::glassBot;
using Game10::glassCntrl;

class GlassBots : public test::GlassBridgeTest {
  protected:
    // Makes bot `i` jump now to row `row` (standing on the row before).
    void JumpNow(int i, int row) {
        glassBot& b = bot(i);
        // The row, the state and an expired jump timer are set together, so the single step below
        // makes the bot jump at once, without its start wait and whatever HoldBots did to it.
        b.nextJumpRow = row;
        b.state = glassBot::State::JUMP;
        b.timeJumpLeft = 0;
        h->step();
    }
};

TEST_F(GlassBots, ABotWaitsForPlayThenCrossesOnItsOwn) {
    ASSERT_NO_FATAL_FAILURE(Open(0, test::Rows(3)));
    EXPECT_EQ(bot(0).state, glassBot::State::IDLE);
    EXPECT_GE(bot(0).timeStartLeft, game().ConfigBots.MinTimeStart - 0.1f);
    EXPECT_LE(bot(0).timeStartLeft, game().ConfigBots.MaxTimeStart);
    h->stepSeconds(20);
    // Twenty seconds pass before tap to play, and the bot must still face row 0: waiting alone
    // does not set it off.
    EXPECT_EQ(bot(0).nextJumpRow, 0) << "no bot sets off before play";
    StartAndPlay();
    // Every bot either reaches the goal or falls on the way.
    ASSERT_TRUE(h->stepUntil(
        [&] {
            // One bot that has neither fallen nor arrived keeps the wait going, so a bot stuck on
            // the bridge shows as a timeout after 14 + 12 + 5 = 31 s.
            for (int i = 0; i < 5; ++i)
                if (!bot(i).isDead && !bot(i).hasArrived) return false;
            return true;
        },
        14 + 3 * 4 + 5));
}

TEST_F(GlassBots, ABotFacingABrokenPanelTakesTheOtherOneEveryTime) {
    ASSERT_NO_FATAL_FAILURE(Open(0, test::Rows(4)));
    HoldBots();
    StartAndPlay();
    // Every breaking panel is shattered beforehand, which leaves one whole panel in each row. A
    // bot that still guessed would get through all four rows only once in 2^4 = 16 runs.
    for (int row = 0; row < 4; ++row) bridge().BreakGlassByMeshRenderer(bridge().Panel(row, !SafeRight(row)));
    for (int row = 0; row < 4; ++row) {
        JumpNow(0, row);
        // 1.1 s lets the jump finish, so the position is read at rest and the next JumpNow does
        // not cut into it.
        h->stepSeconds(1.1);
        ASSERT_FALSE(bot(0).isDead) << "row " << row;
        EXPECT_NEAR(bot(0).transform()->position().x,
                    bridge().Panel(row, SafeRight(row))->transform()->position().x, 1e-3f);
    }
}

TEST_F(GlassBots, ABotBeforeTwoWholePanelsGuessesBothWays) {
    ASSERT_NO_FATAL_FAILURE(Open(0, test::Rows(2)));
    HoldBots();
    StartAndPlay();
    // A fair guess gives about 100 of 200 to the right, with a standard deviation of about 7. The
    // bounds of 50 and 150 lie far outside that, so only a real bias fails the test.
    constexpr int kTries = 200;
    int toRight = 0;
    for (int t = 0; t < kTries; ++t) {
        // The bot goes back to the middle, x = 0, before each try, so the sign of x a few frames
        // into the jump tells which side it chose.
        bot(0).transform()->setPosition({0, Game10::glassPlayer::kBridgeHeight, -3});
        bot(0).isDead = false;
        JumpNow(0, 0);
        h->step(5);
        toRight += bot(0).transform()->position().x > 0;
        // The jump is stopped in the air. Left running, it could land and shatter the breaking
        // panel, and later tries would no longer face two whole ones; it would also drag the bot
        // away from its reset position.
        engine::tween::killAll(bot(0).transform());
    }
    EXPECT_GT(toRight, kTries / 4);
    EXPECT_LT(toRight, kTries * 3 / 4);
}

TEST_F(GlassBots, ABotThatArrivedStaysWhenItTouchesTheGoalAgain) {
    ASSERT_NO_FATAL_FAILURE(Open(0, test::Rows(2)));
    HoldBots();
    StartAndPlay();
    glassBot& b = bot(2);
    // The bot is put where a complete crossing would leave it: on the last row, with nextJumpRow
    // equal to the row count. EndMovement then takes it to the goal.
    b.transform()->setPosition(bridge().Panel(1, SafeRight(1))->transform()->position());
    b.nextJumpRow = 2;
    b.EndMovement();
    h->stepSeconds(2);
    const engine::Vec3 goal = b.transform()->position();
    // The second call must leave the bot where it is; another step would carry its z beyond L +
    // kGoalStep.
    b.EndMovement();
    h->stepSeconds(2);
    EXPECT_TRUE(b.hasArrived);
    EXPECT_NEAR(goal.z, bridge().L + Game10::glassPlayer::kGoalStep, 0.01f);
    EXPECT_NEAR(b.transform()->position().z, goal.z, 1e-3f) << "it must not walk off the goal";
}

// ---- Bots through the real input -----------------------------------------------------------------------

TEST_F(GlassBots, TheWinBotCrossesOnThePathItSawAndTheLoseBotTakesTheBreakingPanel) {
    ASSERT_NO_FATAL_FAILURE(Open(0, {}, "win"));
    StartAndPlay();
    ASSERT_TRUE(h->stepUntil([&] { return game().CurrentPhase() == Game10::GameManager::Phase::Won; }, 90));
    EXPECT_FALSE(player().isDead);
    ASSERT_NO_FATAL_FAILURE(Open(2, {}, "lose"));
    StartAndPlay();
    ASSERT_TRUE(h->stepUntil([&] { return game().CurrentPhase() == Game10::GameManager::Phase::Lost; }, 30));
    // The count is 1 at the loss, so the bot fell on its very first jump and not somewhere further
    // on.
    EXPECT_EQ(player().CurJumpRow, 1);
}

TEST_F(GlassBots, TheRandomBotNeverRecordsMoreThanOneResult) {
    for (const uint64_t seed : {1u, 2u, 3u, 4u}) {
        // The old harness is destroyed first. Assigning the new one directly would build it while
        // the old one still lived, and two engines would exist at once.
        h.reset();
        test::HarnessOptions options = test::HarnessOptions::withBuildList();
        options.autoplay = "random";
        options.seed = seed;
        h = std::make_unique<test::Harness>(options);
        ASSERT_TRUE(app::beginRun(h->engine(), Game10::GameManager::kSceneName));
        // Each level (one controller) records one result at most; the menu bot may play several levels.
        auto results = [&] { return Stored("10_Glass_Bridge_Win") + Stored("10_Glass_Bridge_Lose"); };
        const Game10::GameManager* level = nullptr;
        int atLevelStart = 0;
        for (int frame = 0; frame < 60 * 100; ++frame) {
            h->step();
            // The address only serves to notice a change of level and is never dereferenced. On a
            // change, to null as well, the baseline is read again: with 2 results stored at a
            // level's start, 3 is allowed and 4 fails.
            if (Game10::GameManager::MyInstance.get() != level) {
                level = Game10::GameManager::MyInstance.get();
                atLevelStart = results();
            }
            ASSERT_LE(results() - atLevelStart, 1) << "seed " << seed << ", frame " << frame;
        }
    }
}

// ---- Configuration -------------------------------------------------------------------------------------

TEST(GlassConfig, TheLevelEntryFollowsTheWinsAndBadRangesAreMended) {
    ConfigLevelDesign design;
    // Each entry is a name, a minimum and a maximum. Zero wins select index 1, and wins beyond the
    // table select the last entry, here the one with its ends reversed.
    design.ListData = {{"a", 2, 2}, {"b", 3, 4}, {"c", 9, 6}};
    EXPECT_EQ(design.LevelFor(0).MinGlass, 3) << "no wins: the second entry";
    const auto third = design.LevelFor(5);
    EXPECT_EQ(third.MinGlass, 6) << "swapped";
    EXPECT_EQ(third.MaxGlass, 9);
    // With a single entry there is no second one to select, so it serves whatever the wins; an
    // empty list falls back to a built-in range.
    design.ListData = {{"only", 5, 5}};
    EXPECT_EQ(design.LevelFor(3).MinGlass, 5);
    design.ListData.clear();
    EXPECT_EQ(design.LevelFor(0).MinGlass, 2);
    // Zero wins select the second entry, {-3, 0}, and both ends are raised to 1, since a bridge
    // needs at least one row.
    design.ListData = {{"x", 0, 0}, {"y", -3, 0}};
    EXPECT_EQ(design.LevelFor(0).MinGlass, 1);
    EXPECT_EQ(design.LevelFor(0).MaxGlass, 1);
}

TEST(GlassConfig, ARowCountWithoutAClockEntryTakesTheNearest) {
    ConfigLevelDesign design;
    // Each entry is seconds, then rows. Five rows are 1 away from 4 and 3 away from 8, so they get
    // 30 s. Ties go to the smaller bridge: 3 lies midway between 2 and 4 and gets 20 s, 6 midway
    // between 4 and 8 and gets 30 s.
    design.ListMapTimeGlass = {{20, 2}, {30, 4}, {50, 8}};
    const struct {
        int rows, seconds;
    } cases[] = {{4, 30}, {3, 20}, {5, 30}, {6, 30}, {7, 50}, {12, 50}, {1, 20}};
    for (const auto& c : cases) EXPECT_EQ(design.TimeForGlass(c.rows), c.seconds) << c.rows << " rows";
    design.ListMapTimeGlass.clear();
    // Without entries the time comes from a formula: 12 + 4 * 5 = 32 s.
    EXPECT_EQ(design.TimeForGlass(5), 32);
    EXPECT_EQ(design.FindTimeByGlass(5), nullptr);
}

TEST(GlassConfig, TheClockReadsWholeSecondsAndHundredths) {
    // Seconds are not split into minutes, so 75.5 reads 75:50, but whole hours drop out: 3605.5 -
    // 3600 leaves 5:50. Hundredths are cut, not rounded, so 59.999 stays at 59:99, and negative
    // times read as zero.
    const struct {
        float time;
        const char* text;
    } cases[] = {{75.5f, "75:50"}, {9.25f, "9:25"},   {0, "0:00"},
                 {-3, "0:00"},     {3605.5f, "5:50"}, {59.999f, "59:99"}};
    for (const auto& c : cases) EXPECT_EQ(Game10::CanvasManager::TimeToString(c.time), c.text) << c.time;
}

}  // namespace
