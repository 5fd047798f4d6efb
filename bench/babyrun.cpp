// Baby Run: a headless frame while running (the carrier with the runner, the camera and three big figures,
// lunges and bites in turn, every figure animated with its kinematic ragdoll), and loading the scene beside
// a running shell (the long track, its posts and finish, the figures, the jump path).
#include <benchmark/benchmark.h>

#include "app/build_list.h"
#include "minigames/arcade/babyrun/controller.h"
#include "minigames/arcade/babyrun/player.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "shell/flow/main_game_controller.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "tests/support/harness.h"

namespace {

void BM_BabyRunSceneLoad(benchmark::State& state) {
    test::Harness h(test::HarnessOptions::withBuildList());
    app::beginRun(h.engine(), "0_Main");
    h.step(2);
    MainGameController::Instance->CurScene = BabyRun_Controller::kSceneName;
    size_t figures = 0;
    for (auto _ : state) {
        h.engine().scenes().loadScene(BabyRun_Controller::kSceneName, engine::LoadMode::Additive);
        state.PauseTiming();
        figures = BabyRun_Controller::MyInstance ? BabyRun_Controller::MyInstance->Enemies.size() : 0;
        h.engine().scenes().unloadScene(BabyRun_Controller::kSceneName);
        h.step();  // frees the unloaded objects
        state.ResumeTiming();
    }
    state.counters["figures"] = static_cast<double>(figures);
}
BENCHMARK(BM_BabyRunSceneLoad)->Unit(benchmark::kMillisecond);

void BM_BabyRunFrameWhileLunging(benchmark::State& state) {
    test::Harness h(test::HarnessOptions::withBuildList());
    app::beginRun(h.engine(), BabyRun_Controller::kSceneName);
    h.stepUntil(
        [] { return BabyRun_Controller::MyInstance && !MainGameController::Instance->IsChangingScene(); });
    MainUI::Instance->InGameUI->OnClickTapToPlay();
    h.stepUntil([] { return BabyRun_Controller::MyInstance->IsPlaying(); });
    BabyRun_Controller& game = *BabyRun_Controller::MyInstance;
    BabyRun_Player& runner = *game.Player;
    for (auto _ : state) {
        // Lunges come one after the other; the runner is never caught and the clock never runs out.
        if (game.curTimeAttack > 0.5f) game.curTimeAttack = 0.5f;
        game.TimePlay = 20;
        game.movingCounter = 3;
        runner.transform()->setLocalPosition({-10, 0, 0});  // out of every lane's bite
        h.engine().frame();
    }
}
BENCHMARK(BM_BabyRunFrameWhileLunging)->Unit(benchmark::kMicrosecond);

}  // namespace
