// The scene's data: the builder's own values can draw a match, data that cannot is named, and a scene short
// of points, guards or a wheel order still runs, leaving out what it cannot draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/redlight/enemy.h"
#include "minigames/redlight/scene.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "tests/minigames/redlight/red_light_fixture.h"

namespace {

using Game2::RedLightSceneCounts;
using Phase = Game2::Detector::Phase;

// Checks the builder's own counts first, then sets of counts with one value spoiled in each.
TEST(RedLightSceneData, TheBuildersValuesDrawAMatchAndShortDataIsNamed) {
    const RedLightSceneCounts designed = Game2::DesignedSceneCounts();
    EXPECT_TRUE(Game2::SceneDataProblems(designed).empty());
    EXPECT_GE(designed.spawnPoints, designed.runners);
    EXPECT_GE(designed.destinationPoints, designed.runners);

    struct Case {
        RedLightSceneCounts counts;
        const char* problem;
    };
    // The first case has 31 start points for 32 runners and is otherwise sound. Since each row
    // breaks one rule, exactly one problem must come back, and its text must match.
    for (const Case& c :
         {Case{{32, 31, 40, 4, 3, 4}, "fewer start points than runners"},
          Case{{32, 40, 20, 4, 3, 4}, "fewer destination points than runners"},
          Case{{32, 40, 40, 0, 3, 4}, "no guard"}, Case{{32, 40, 40, 4, 0, 4}, "an empty wheel order"},
          Case{{32, 40, 40, 4, 3, 3}, "the wheel's pieces are not the skills"}}) {
        const auto problems = Game2::SceneDataProblems(c.counts);
        ASSERT_EQ(problems.size(), 1u) << c.problem;
        EXPECT_EQ(problems[0], c.problem);
    }
}

class RedLightShortScene : public test::RedLightTest {};

TEST_F(RedLightShortScene, TooFewPointsNoGuardsAndNoWheelOrderAreSkippedAndTheMatchRuns) {
    ASSERT_NO_FATAL_FAILURE(Open([](engine::Scene& scene) {
        // Removing the first child over and over works because the count drops with each destroy;
        // a count that lagged behind would keep the loop going.
        engine::Transform* spawn = scene.findByName("SpawnPos")->transform();
        while (spawn->childCount() > 20) engine::destroy(spawn->child(0)->gameObject());
        engine::Transform* guards = scene.findByName("Guards")->transform();
        while (guards->childCount() > 0) engine::destroy(guards->child(0)->gameObject());
        scene.findByName("SkillManager")->getComponent<Game2::SkillManager>()->ListShowWheel.clear();
    }));
    // With 32 runners and 20 start points, 12 runners are left out.
    EXPECT_EQ(field().enemiesList.size(), 20u) << "the runners without a start point sit the match out";
    EXPECT_TRUE(doll().guards.empty());
    EXPECT_EQ(skills().OfferedWheel(), minigames::SKILL_WHEEL_TYPE::NONE);
    Start();
    ASSERT_TRUE(StepToPhase(Phase::Red));
    // Just past the moment, 1 s into the red phase, at which guards would fire, so the wave has to
    // be closed without them.
    h->stepSeconds(1.2);
    EXPECT_EQ(doll().wave, 1) << "a red light without guards still closes its wave";
    Press();
    h->step(3);
    EXPECT_TRUE(player().IsDead()) << "caught, with nobody to fire";
    EXPECT_EQ(Setting("2_Red_Light_Lose"), 1);
}

TEST_F(RedLightShortScene, ARosterOfOneAndThenNoneStillRunsItsRedLights) {
    ASSERT_NO_FATAL_FAILURE(Open([](engine::Scene& scene) {
        // Leaves a single runner, fewer than the two to four suspects that a full roster gives up.
        engine::Transform* runners = scene.findByName("Enemies")->transform();
        while (runners->childCount() > 1) engine::destroy(runners->child(0)->gameObject());
    }));
    Start();
    ASSERT_TRUE(StepToPhase(Phase::Red));
    // The only runner moves to DummyList and leaves the roster empty, so the list's size is
    // asserted before its first entry is read below.
    ASSERT_EQ(field().DummyList.size(), 1u) << "the one runner is the suspect";
    EXPECT_TRUE(field().enemiesList.empty());
    h->stepSeconds(1.2);
    EXPECT_FALSE(field().DummyList[0]->isDead) << "an empty roster kills nobody";
    ASSERT_TRUE(StepToPhase(Phase::Green, 3));
    // Allows 8 s, enough for a 4 s green phase and the turn of the head. This second red light
    // starts with no runner left to pick, so DummyList still holds the earlier suspect.
    ASSERT_TRUE(StepToPhase(Phase::Red, 8));
    EXPECT_EQ(field().DummyList.size(), 1u) << "the last suspects stay";
    ASSERT_TRUE(StepToPhase(Phase::Green, 4)) << "and the red light ends";
    EXPECT_EQ(doll().wave, 2);
}

TEST_F(RedLightShortScene, TwoRunnersDueTogetherLeaveInTwoFrames) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    Game2::Enemy* a = field().enemiesList[0].get();
    Game2::Enemy* b = field().enemiesList[1].get();
    // Both die with no step in between, so their removal falls due at the same time.
    a->Die();
    b->Die();
    // These references turn false when their runner is destroyed, which the plain pointers above
    // cannot show.
    engine::Ref<Game2::Enemy> ra = a, rb = b;
    ASSERT_TRUE(h->stepUntil([&] { return !ra || !rb; }, 5));
    // Comparing the two negations is an exclusive or: it holds when exactly one runner is gone,
    // and the next step must then remove the other.
    EXPECT_TRUE(!ra != !rb) << "one per frame";
    h->step(1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
}

}  // namespace
