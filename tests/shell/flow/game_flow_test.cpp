// The road of a level through the shell: entering a mini-game, the results, next, retry, revive and home.
#include <gtest/gtest.h>

#include <stdexcept>
#include "app/state_dump.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "tests/shell/support/shell_fixture.h"

namespace {

using test::kTestGameScene;
using test::liveTestGame;
using test::loadedSceneCount;

// Googletest builds a new fixture for each test, so stars, cash and records do not carry over from
// one test to the next.
class GameFlowTest : public test::ShellFixture {};

TEST_F(GameFlowTest, TheShellStartsInTheMenuWithTheMainRecordAndOneMoreSession) {
    ASSERT_TRUE(shell().MainUI);
    EXPECT_TRUE(shell().MainUI->created());  // every object of the main scene came alive
    EXPECT_EQ(shell().GameStateVal, GameState::MainMenu);
    EXPECT_EQ(shell().CurScene, "0_Main");
    EXPECT_EQ(store().SessionStart, 1);
    ASSERT_NE(shell().GetCurGamePlayData(), nullptr);
    EXPECT_EQ(shell().GetCurGamePlayData()->SceneName, "0_Main");
}

TEST_F(GameFlowTest, ChoosingAnEntryLoadsItBesideTheMainSceneBehindTheCurtain) {
    shell().SetMyState(GameState::Ingame, std::string(kTestGameScene));
    EXPECT_EQ(shell().GameStateVal, GameState::Ingame);
    EXPECT_EQ(shell().CurScene, kTestGameScene);
    // State and CurScene have already changed, but the load waits for the curtain: after 0.45 s no
    // copy of the scene may be loaded yet.
    h.stepSeconds(0.45);  // the curtain closes first
    EXPECT_EQ(loadedSceneCount(h.engine(), kTestGameScene), 0);

    // There is no earlier controller to tell the new one from, hence nullptr.
    TestGame_Controller* game = waitForNewController(nullptr);
    ASSERT_TRUE(game);
    EXPECT_EQ(loadedSceneCount(h.engine(), kTestGameScene), 1);
    EXPECT_EQ(loadedSceneCount(h.engine(), "0_Main"), 1);
    EXPECT_EQ(game->Level, 1);
    // Loading does not start play; the count goes from 0 to 1 only with the tap.
    EXPECT_EQ(game->StartCount, 0);
    shell().OnClickTapToPlay();
    EXPECT_EQ(game->StartCount, 1);
}

TEST_F(GameFlowTest, AWinThenNextPlaysTheSameSceneOneLevelHigher) {
    TestGame_Controller* game = enterTestGame();
    ASSERT_TRUE(game);
    // The Ref shows whether the controller is gone, which the raw pointer cannot: after the reload
    // that one dangles and must not be dereferenced.
    engine::Ref<TestGame_Controller> first = game;
    shell().OnClickTapToPlay();
    game->WinGame();
    EXPECT_EQ(store().Star, 1);
    EXPECT_EQ(store().Cash, 100);
    EXPECT_EQ(record().Win, 1);

    shell().OnClickNext();
    TestGame_Controller* next = waitForNewController(game);
    ASSERT_TRUE(next);
    EXPECT_FALSE(first);  // the old level went with its scene
    EXPECT_EQ(next->Level, 2);
    EXPECT_EQ(loadedSceneCount(h.engine(), kTestGameScene), 1);
    EXPECT_EQ(shell().GameStateVal, GameState::Ingame);
}

// Retry keeps level 1, where next would move to 2, and the reload adds no second loss.
TEST_F(GameFlowTest, ALossThenRetryPlaysTheSameLevelAgain) {
    TestGame_Controller* game = enterTestGame();
    ASSERT_TRUE(game);
    game->LoseGame();
    EXPECT_EQ(record().Lose, 1);
    EXPECT_EQ(store().Star, 0);

    shell().OnClickRetry();
    TestGame_Controller* again = waitForNewController(game);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Level, 1);
    EXPECT_EQ(record().Lose, 1);
}

// Each revive opens the level for another result: two losses with a revive after each give Lose 2,
// and the final win adds Win 1 without taking a loss back.
TEST_F(GameFlowTest, EachLossOfARevivedLevelCountsAndTheLevelCanStillBeWon) {
    TestGame_Controller* game = enterTestGame();
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->HaveRevive);
    game->LoseGame();
    game->Revive();
    EXPECT_EQ(game->ReviveCount, 1);
    EXPECT_TRUE(game->Playing);
    game->LoseGame();
    EXPECT_EQ(record().Lose, 2);
    game->Revive();
    game->WinGame();
    EXPECT_EQ(record().Win, 1);
    EXPECT_EQ(record().Lose, 2);
}

// A level takes one result and ignores further ones; a revive after a loss lifts that. Lose,
// Revive, Lose therefore gives two losses, while Win, Revive, Lose stays at one win, because a
// revive does not reopen a won level. A revive with no result before it changes nothing: Revive,
// Lose, Lose counts one loss.
TEST_F(GameFlowTest, OnlyTheFirstResultOfALevelIsRecordedUntilARevive) {
    enum Call { Win, Lose, Revive };
    struct Case {
        std::vector<Call> calls;
        int wins;
        int losses;
    };
    const Case cases[] = {
        {{Win, Win}, 1, 0},          {{Win, Lose}, 1, 0},          {{Lose, Lose}, 0, 1},
        {{Lose, Win}, 0, 1},         {{Lose, Revive, Win}, 1, 1},  {{Lose, Revive, Lose}, 0, 2},
        {{Win, Revive, Lose}, 1, 0}, {{Revive, Lose, Lose}, 0, 1},
    };
    // The cases share one game and its store, so results are compared with running totals, which
    // reach 4 wins and 6 losses after the eighth case.
    int expectedWins = 0, expectedLosses = 0;
    for (const Case& c : cases) {
        // The first case enters the mini-game; later ones use the controller that the previous
        // case's retry brought in.
        TestGame_Controller* game = liveTestGame() ? liveTestGame() : enterTestGame();
        ASSERT_TRUE(game);
        for (Call call : c.calls) {
            if (call == Win) game->WinGame();
            if (call == Lose) game->LoseGame();
            if (call == Revive) game->Revive();
        }
        expectedWins += c.wins;
        expectedLosses += c.losses;
        EXPECT_EQ(record().Win, expectedWins) << "case " << (&c - cases);
        EXPECT_EQ(record().Lose, expectedLosses) << "case " << (&c - cases);
        EXPECT_EQ(store().Star, expectedWins);
        // Reloads the level so that the next case starts with no result recorded on its
        // controller.
        shell().OnClickRetry();
        ASSERT_TRUE(waitForNewController(game));
    }
}

TEST_F(GameFlowTest, HomeUnloadsTheMiniGameAndKeepsItsRecordCurrent) {
    TestGame_Controller* game = enterTestGame();
    ASSERT_TRUE(game);
    game->WinGame();
    shell().OnClickBtnHome();
    EXPECT_EQ(shell().GameStateVal, GameState::MainMenu);
    waitForSceneChanges();
    EXPECT_EQ(loadedSceneCount(h.engine(), kTestGameScene), 0);
    EXPECT_FALSE(GamePlayController::Instance);
    // CurScene still names the mini-game although it is unloaded, which is what keeps its record
    // current in the menu. A failed load differs: it puts CurScene back to the main scene.
    EXPECT_EQ(shell().CurScene, kTestGameScene);
    EXPECT_EQ(shell().GetCurGamePlayData()->Win, 1);

    // Going home again is a switch to the state the shell is in: nothing happens.
    shell().OnClickBtnHome();
    EXPECT_FALSE(shell().IsChangingScene());
}

TEST_F(GameFlowTest, SceneChangesRunOneAtATime) {
    TestGame_Controller* game = enterTestGame();
    ASSERT_TRUE(game);
    shell().OnClickNext();
    // No frame passes between the taps, so the second arrives while the first change is under way.
    // It must not leave two copies of the scene loaded.
    shell().OnClickNext();  // a double tap
    TestGame_Controller* next = waitForNewController(game);
    ASSERT_TRUE(next);
    waitForSceneChanges();
    EXPECT_EQ(loadedSceneCount(h.engine(), kTestGameScene), 1);

    shell().OnClickRetry();
    // The later request decides the end state: the reload must not leave its scene behind in the
    // menu.
    shell().OnClickBtnHome();  // home while the reload is still under way
    waitForSceneChanges();
    EXPECT_EQ(loadedSceneCount(h.engine(), kTestGameScene), 0);
    EXPECT_EQ(shell().GameStateVal, GameState::MainMenu);
}

TEST_F(GameFlowTest, ASceneThatCannotBeLoadedLeadsBackToTheMenu) {
    // The builder throws after creating an object, so the half-built scene has to be cleaned up as
    // well. The unregistered name covers the other failure, where nothing gets built.
    h.engine().scenes().registry().add("Broken_Scene", [](engine::Scene&) {
        engine::GameObject::create("BrokenHalf");
        throw std::runtime_error("a designer value is missing");
    });
    for (const char* scene : {"No_Such_Scene", "Broken_Scene"}) {
        shell().SetMyState(GameState::Ingame, std::string(scene));
        waitForSceneChanges();
        EXPECT_EQ(shell().GameStateVal, GameState::MainMenu) << scene;
        EXPECT_EQ(shell().CurScene, "0_Main") << scene;
        EXPECT_EQ(loadedSceneCount(h.engine(), scene), 0) << scene;
        EXPECT_EQ(h.findObject("BrokenHalf"), nullptr) << scene;
        // Entering the mini-game also sets CurScene to it, and going home keeps it there, so in
        // the second round the main scene's name can only come from the failed load's reset.
        EXPECT_TRUE(enterTestGame()) << scene;  // and the shell still works
        shell().OnClickBtnHome();
        waitForSceneChanges();
    }
}

// The searches match exact text, spacing included, so a change in the dump's formatting fails here
// too.
TEST_F(GameFlowTest, TheStateDumpShowsTheShellStateAndCurrentScene) {
    ASSERT_TRUE(enterTestGame());
    const std::string dump = app::stateDumpJson(h.engine());
    EXPECT_NE(dump.find("\"shell\": {"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"GameStateVal\": \"Ingame\""), std::string::npos);
    EXPECT_NE(dump.find("\"CurScene\": \"99_Test_Game\""), std::string::npos);
}

}  // namespace
