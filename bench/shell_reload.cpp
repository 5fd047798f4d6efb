// Reloading a mini-game scene: what next level and retry cost, with the shell up beside it.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "shell/flow/main_game_controller.h"
#include "tests/support/harness.h"
#include "tests/support/test_game.h"

namespace {

// The main scene loaded and the test mini-game entered, as after a tap on its menu entry.
struct RunningShell {
    explicit RunningShell(bool quickStart) : h(test::gameOptions()) {
        test::registerTestGame(h.engine().scenes().registry(), quickStart);
        h.engine().scenes().loadScene(MainGameController::kMainSceneName, engine::LoadMode::Single);
        MainGameController::Instance->SetMyState(GameState::Ingame, std::string(test::kTestGameScene));
        waitForNewGame(0);
    }
    void waitForNewGame(uint64_t previousId) {
        h.stepUntil([&] {
            TestGame_Controller* game = test::liveTestGame();
            return game && game->instanceId() != previousId &&
                   !MainGameController::Instance->IsChangingScene();
        });
        h.step();
    }
    test::Harness h;
};

// The scene change itself: unload, build, activate, and the frame that frees the old objects.
void ReloadOnly(benchmark::State& state, bool quickStart) {
    RunningShell run(quickStart);
    auto& scenes = run.h.engine().scenes();
    for (auto _ : state) {
        scenes.unloadScene(test::kTestGameScene);
        scenes.loadScene(test::kTestGameScene, engine::LoadMode::Additive);
        run.h.step();
    }
    if (!test::liveTestGame()) state.SkipWithError("the test mini-game did not come back");
}

void BM_ReloadTestGameScene(benchmark::State& state) {
    ReloadOnly(state, true);
}
BENCHMARK(BM_ReloadTestGameScene)->Unit(benchmark::kMicrosecond);

void BM_ReloadTestGameSceneWithoutQuickStart(benchmark::State& state) {
    ReloadOnly(state, false);
}
BENCHMARK(BM_ReloadTestGameSceneWithoutQuickStart)->Unit(benchmark::kMicrosecond);

// The whole road of a next-level tap: curtain closed 0.5 s, unload, held-back load, activation, curtain
// opening; every frame of it at 60 frames per second.
void BM_NextLevelThroughTheShell(benchmark::State& state) {
    RunningShell run(true);
    for (auto _ : state) {
        const uint64_t previous = test::liveTestGame()->instanceId();
        MainGameController::Instance->OnClickNext();
        run.waitForNewGame(previous);
    }
}
BENCHMARK(BM_NextLevelThroughTheShell)->Unit(benchmark::kMillisecond);

}  // namespace
