// Red light, green light: a headless frame of the match with the whole crowd running (32 runners on their
// navigation agents with animated figures, the guards, the doll, the header), a frame of a red light's
// shots with runners falling as ragdolls, and loading the scene beside a running shell.
#include <benchmark/benchmark.h>

#include "app/build_list.h"
#include "minigames/redlight/canvas_manager.h"
#include "minigames/redlight/detector.h"
#include "minigames/redlight/enemy.h"
#include "minigames/redlight/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "shell/flow/main_game_controller.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "tests/support/harness.h"

namespace {

using Game2::Detector;

// The match entered as --scene enters it and played into its first green phase, every runner released.
std::unique_ptr<test::Harness> Racing() {
    auto h = std::make_unique<test::Harness>(test::HarnessOptions::withBuildList());
    app::beginRun(h->engine(), Game2::Velor_Game_CanvasManager::kSceneName);
    h->stepUntil([] {
        return Game2::Velor_Game_CanvasManager::MyInstance &&
               !MainGameController::Instance->IsChangingScene();
    });
    Game2::Velor_Game_CanvasManager::MyInstance->CloseWheels();
    MainUI::Instance->InGameUI->OnClickTapToPlay();
    h->stepUntil([] { return Game2::Velor_Game_CanvasManager::MyInstance->startGame; });
    h->stepSeconds(0.5);
    return h;
}

void BM_RedLightSceneLoad(benchmark::State& state) {
    test::Harness h(test::HarnessOptions::withBuildList());
    app::beginRun(h.engine(), "0_Main");
    h.step(2);
    MainGameController::Instance->CurScene = Game2::Velor_Game_CanvasManager::kSceneName;
    for (auto _ : state) {
        h.engine().scenes().loadScene(Game2::Velor_Game_CanvasManager::kSceneName,
                                      engine::LoadMode::Additive);
        state.PauseTiming();
        h.engine().scenes().unloadScene(Game2::Velor_Game_CanvasManager::kSceneName);
        h.step();  // frees the unloaded objects
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RedLightSceneLoad)->Unit(benchmark::kMillisecond);

// The first frame after a load also builds the navigation floor: loading and that frame together.
void BM_RedLightSceneLoadAndFirstFrame(benchmark::State& state) {
    test::Harness h(test::HarnessOptions::withBuildList());
    app::beginRun(h.engine(), "0_Main");
    h.step(2);
    MainGameController::Instance->CurScene = Game2::Velor_Game_CanvasManager::kSceneName;
    for (auto _ : state) {
        h.engine().scenes().loadScene(Game2::Velor_Game_CanvasManager::kSceneName,
                                      engine::LoadMode::Additive);
        h.engine().frame();
        state.PauseTiming();
        h.engine().scenes().unloadScene(Game2::Velor_Game_CanvasManager::kSceneName);
        h.step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RedLightSceneLoadAndFirstFrame)->Unit(benchmark::kMillisecond);

void BM_RedLightFrameCrowdRunning(benchmark::State& state) {
    auto h = Racing();
    Detector& doll = *Detector::Instance;
    for (auto _ : state) {
        h->engine().frame();
        doll.timer = 50;     // the clock never runs out
        doll.buzztimer = 0;  // and the light stays green
    }
    state.counters["runners"] = static_cast<double>(Game2::GameManager::Instance->AliveRunners());
}
// 600 frames: ten seconds of the race, the crowd in the middle of the field the whole time.
BENCHMARK(BM_RedLightFrameCrowdRunning)->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(3);

// The same frame without the scene camera: the game's own share (logic, physics, navigation, animation),
// without the renderer gathering the figures' draw items for the null backend.
void BM_RedLightFrameCrowdRunningNoCamera(benchmark::State& state) {
    auto h = Racing();
    Detector& doll = *Detector::Instance;
    engine::Camera::main()->setEnabled(false);
    for (auto _ : state) {
        h->engine().frame();
        doll.timer = 50;
        doll.buzztimer = 0;
    }
    state.counters["runners"] = static_cast<double>(Game2::GameManager::Instance->AliveRunners());
}
BENCHMARK(BM_RedLightFrameCrowdRunningNoCamera)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->Repetitions(3);

// The renderer's gathering alone (cameras, culling, draw items, their order) inside each frame of the
// race, so the transforms the frame moved are the ones worked out again, as in play.
void BM_RedLightGathering(benchmark::State& state) {
    auto h = Racing();
    Detector& doll = *Detector::Instance;
    auto& renderer = h->engine().ensureSystem<engine::RenderSystem>();
    renderer.setCountingHeadless(true);  // headless frames are gathered only when counted
    for (auto _ : state) {
        h->engine().frame();
        doll.timer = 50;
        doll.buzztimer = 0;
        state.SetIterationTime(renderer.stats().gatherSeconds);
    }
    state.counters["meshes"] = renderer.stats().meshesGathered;
    state.counters["draw_calls"] = renderer.stats().drawCalls;
}
BENCHMARK(BM_RedLightGathering)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(600)
    ->Repetitions(3);

void BM_RedLightFrameRagdollsFalling(benchmark::State& state) {
    auto h = Racing();
    Detector& doll = *Detector::Instance;
    Game2::GameManager& field = *Game2::GameManager::Instance;
    field.IntervalKillEnemy = 1e6f;  // the fallen stay on the field
    for (int i = 0; i < 8 && i < static_cast<int>(field.enemiesList.size()); ++i) field.enemiesList[i]->Die();
    for (auto _ : state) {
        h->engine().frame();
        doll.timer = 50;
        doll.buzztimer = 0;
    }
    state.counters["fallen"] = 8;
}
BENCHMARK(BM_RedLightFrameRagdollsFalling)->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(3);

}  // namespace
