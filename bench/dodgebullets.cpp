// Dodge Bullets: a headless frame in the thick of play (six figures walking on their agents, every cannon
// spot busy, balls in flight, the figures hit turning into ragdolls), and loading the scene beside a running
// shell.
#include <benchmark/benchmark.h>

#include "app/build_list.h"
#include "minigames/arcade/dodgebullets/controller.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/math/curve.h"
#include "shell/flow/main_game_controller.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "tests/support/harness.h"

namespace {

std::unique_ptr<test::Harness> Playing() {
    auto h = std::make_unique<test::Harness>(test::HarnessOptions::withBuildList());
    app::beginRun(h->engine(), Dodge_Bullets_Controller::kSceneName);
    h->stepUntil([] {
        return Dodge_Bullets_Controller::MyInstance && !MainGameController::Instance->IsChangingScene();
    });
    // Back-to-back cannons: every spot holds one as long as play goes on.
    Dodge_Bullets_Controller::MyInstance->DodgeBulletsCannonController->MaxTime =
        engine::AnimationCurve::constant(0, 1, 0);
    MainUI::Instance->InGameUI->OnClickTapToPlay();
    h->stepUntil([] { return Dodge_Bullets_Controller::MyInstance->IsPlaying(); });
    h->stepSeconds(2.5);  // every spot busy, the first balls out
    return h;
}

void BM_DodgeBulletsSceneLoad(benchmark::State& state) {
    test::Harness h(test::HarnessOptions::withBuildList());
    app::beginRun(h.engine(), "0_Main");
    h.step(2);
    MainGameController::Instance->CurScene = Dodge_Bullets_Controller::kSceneName;
    for (auto _ : state) {
        h.engine().scenes().loadScene(Dodge_Bullets_Controller::kSceneName, engine::LoadMode::Additive);
        state.PauseTiming();
        h.engine().scenes().unloadScene(Dodge_Bullets_Controller::kSceneName);
        h.step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DodgeBulletsSceneLoad)->Unit(benchmark::kMillisecond);

void BM_DodgeBulletsFrameInPlay(benchmark::State& state) {
    auto h = Playing();
    Dodge_Bullets_Controller& game = *Dodge_Bullets_Controller::MyInstance;
    for (auto _ : state) {
        h->engine().frame();
        game.counter = game.TimePlay;  // the clock never runs out
        if (game.Player->IsDead)
            game.Player->IsDead = false, game.MyStateVal = Dodge_Bullets_Controller::MyState::Playing;
    }
    state.counters["cannons"] = game.DodgeBulletsCannonController->ActiveCannons();
    state.counters["balls"] = game.DodgeBulletsCannonController->ActiveBalls();
    state.counters["enemies_left"] = game.EnemiesLeft();
}
BENCHMARK(BM_DodgeBulletsFrameInPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
