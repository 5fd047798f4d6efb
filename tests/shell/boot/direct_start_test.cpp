// Entering a mini-game directly (--scene), and a mini-game scene opened with no shell at all (quick start).
#include <gtest/gtest.h>

#include "app/build_list.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "shell/boot/quick_start.h"
#include "shell/flow/main_game_controller.h"
#include "shell/progress/data_manager.h"
#include "tests/support/harness.h"
#include "tests/support/test_game.h"

namespace {

using test::kTestGameScene;
using test::liveTestGame;

// Steps until the test mini-game's controller lives and no scene change runs.
bool WaitForTestGame(test::Harness& h) {
    // The order of the checks matters: Instance is read without a test of its own, and only once a
    // mini-game controller lives, so the shell has to be up by then.
    return h.stepUntil([] { return liveTestGame() && !MainGameController::Instance->IsChangingScene(); }, 5);
}

// Searches the loaded scenes and the keep-alive scene root by root. Passing false leaves inactive
// objects out, which the last test here depends on: the scene's switched-off copy must not raise
// the count above 1.
int LiveShellControllers(test::Harness& h) {
    int count = 0;
    auto scenes = h.engine().scenes().loadedScenes();
    // The list is a local copy, so adding to it leaves the scene manager's own list alone.
    scenes.push_back(&h.engine().scenes().keepAliveScene());
    for (engine::Scene* s : scenes)
        for (engine::GameObject* root : s->rootObjects())
            count += static_cast<int>(root->getComponentsInChildren<MainGameController>(false).size());
    return count;
}

TEST(DirectScene, EntersTheSceneThroughTheShellAndRecordsUnderItsName) {
    test::Harness h(test::gameOptions());
    test::registerTestGame(h.engine().scenes().registry());
    ASSERT_TRUE(app::beginRun(h.engine(), kTestGameScene));
    ASSERT_TRUE(MainGameController::Instance);
    EXPECT_EQ(MainGameController::Instance->GameStateVal, GameState::Ingame);
    EXPECT_EQ(MainGameController::Instance->CurScene, kTestGameScene);
    ASSERT_TRUE(WaitForTestGame(h));
    EXPECT_EQ(h.engine().scenes().sceneByName("Boot"), nullptr);  // no splash
    EXPECT_NE(h.engine().scenes().sceneByName("0_Main"), nullptr);
    EXPECT_EQ(LiveShellControllers(h), 1);  // the scene's quick start found the shell

    liveTestGame()->WinGame();
    EXPECT_EQ(DataManager::Instance->GetGamePlayData(kTestGameScene)->Win, 1);
}

// The refused name and the accepted one share a harness, so a refusal must leave the engine able
// to begin a run.
TEST(DirectScene, UnknownNamesAreRefusedAndTheMainSceneOpensAlone) {
    test::Harness h(test::gameOptions());
    EXPECT_FALSE(app::beginRun(h.engine(), "No_Such_Scene"));
    EXPECT_TRUE(app::beginRun(h.engine(), "0_Main"));
    ASSERT_TRUE(MainGameController::Instance);
    EXPECT_EQ(MainGameController::Instance->GameStateVal, GameState::MainMenu);
}

// There is no beginRun here: the scene is loaded straight into the engine, and with no step in
// between, the shell, the data store and the mini-game must exist when loadScene returns.
TEST(QuickStartTest, AMiniGameSceneOpenedAloneBringsUpTheShellInGame) {
    test::Harness h(test::gameOptions());
    test::registerTestGame(h.engine().scenes().registry());
    h.engine().scenes().loadScene(kTestGameScene, engine::LoadMode::Single);
    ASSERT_TRUE(MainGameController::Instance);
    ASSERT_TRUE(DataManager::Instance);
    EXPECT_EQ(MainGameController::Instance->GameStateVal, GameState::Ingame);
    EXPECT_EQ(MainGameController::Instance->CurScene, kTestGameScene);
    EXPECT_EQ(DataManager::Instance->SessionStart, 1);
    ASSERT_TRUE(liveTestGame());
    EXPECT_EQ(liveTestGame()->Level, 1);

    // The shell copy survives the reloads of the scene it came in.
    h.step();
    // Held across the reload: the reference turns false if this very shell is destroyed, even if
    // another has taken its place in Instance.
    engine::Ref<MainGameController> shell = MainGameController::Instance;
    MainGameController::Instance->OnClickTapToPlay();
    liveTestGame()->WinGame();
    // Copied as a number because the reload replaces the controller. Without comparing ids, the
    // old game could satisfy the wait below before the new one exists.
    const uint64_t firstGame = liveTestGame()->instanceId();
    MainGameController::Instance->OnClickNext();
    ASSERT_TRUE(h.stepUntil(
        [&] {
            return liveTestGame() && liveTestGame()->instanceId() != firstGame && !shell->IsChangingScene();
        },
        5));
    EXPECT_TRUE(shell);
    EXPECT_EQ(liveTestGame()->Level, 2);
    EXPECT_EQ(DataManager::Instance->GetGamePlayData(kTestGameScene)->Win, 1);
    EXPECT_EQ(LiveShellControllers(h), 1);
}

TEST(QuickStartTest, WithTheShellPresentItLeavesItsCopyOff) {
    test::Harness h(test::gameOptions());
    test::registerTestGame(h.engine().scenes().registry());
    ASSERT_TRUE(app::beginRun(h.engine(), "0_Main"));
    engine::Ref<MainGameController> shell = MainGameController::Instance;
    shell->SetMyState(GameState::Ingame, std::string(kTestGameScene));
    ASSERT_TRUE(WaitForTestGame(h));
    h.step();
    EXPECT_EQ(MainGameController::Instance.get(), shell.get());
    EXPECT_EQ(LiveShellControllers(h), 1);
    // The copy must still be found in the scene but be inactive: it is switched off, not
    // destroyed.
    engine::GameObject* copy =
        h.engine().scenes().sceneByName(kTestGameScene)->find("MainGameControllerTemplate");
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf());
}

}  // namespace
