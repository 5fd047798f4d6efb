// Imposter: a headless frame of the heaviest level (20 figures wandering and biting on navigation agents,
// the player steering, every figure animated with its kinematic ragdoll), and loading the scene beside a
// running shell (the 20 figures copied from the first, placed and skinned, the arena and its floor).
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/build_list.h"
#include "minigames/arcade/imposter/controller.h"
#include "minigames/arcade/imposter/enemy.h"
#include "minigames/arcade/imposter/player.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/scene.h"
#include "platform/storage/settings.h"
#include "shell/flow/main_game_controller.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "tests/support/harness.h"

namespace {

constexpr int kHeaviestLevelWins = 7;  // 20 figures

void BM_ImposterSceneLoad(benchmark::State& state) {
    test::Harness h(test::HarnessOptions::withBuildList());
    h.engine().settings().setInt("17_Imposter_Win", kHeaviestLevelWins);
    app::beginRun(h.engine(), "0_Main");
    h.step(2);
    MainGameController::Instance->CurScene = Imposter_Controller::kSceneName;
    for (auto _ : state) {
        h.engine().scenes().loadScene(Imposter_Controller::kSceneName, engine::LoadMode::Additive);
        state.PauseTiming();
        h.engine().scenes().unloadScene(Imposter_Controller::kSceneName);
        h.step();  // frees the unloaded objects
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImposterSceneLoad)->Unit(benchmark::kMillisecond);

void BM_ImposterFrameHeaviestLevel(benchmark::State& state) {
    test::Harness h(test::HarnessOptions::withBuildList());
    h.engine().settings().setInt("17_Imposter_Win", kHeaviestLevelWins);
    app::beginRun(h.engine(), Imposter_Controller::kSceneName);
    h.stepUntil(
        [] { return Imposter_Controller::MyInstance && !MainGameController::Instance->IsChangingScene(); });
    MainUI::Instance->InGameUI->OnClickTapToPlay();
    h.step();
    Imposter_Controller& game = *Imposter_Controller::MyInstance;
    Imposter_Player& player = *game.Player;
    // The player walks in a slow circle, as a thumb keeps it moving and turning, and cannot be bitten, so
    // the level lasts; the crowd bites on (each other too).
    float angle = 0;
    for (auto _ : state) {
        angle += 0.01f;
        engine::InputEvent stick;
        stick.type = engine::InputEvent::Type::Joystick;
        stick.axes = {std::cos(angle), std::sin(angle)};
        h.engine().input().inject(stick);
        player.MyStateVal = Imposter_Character::MyState::Immortal;
        player.counterImmortal = 1000;
        h.engine().frame();
        game.TimePlay = game.MaxTime;  // the clock never runs out
    }
    state.counters["figures_at_start"] = static_cast<double>(game.NumberEnemy);
    state.counters["figures_left"] = static_cast<double>(game.Enemies.size());
}
// 15 s of play: the crowd thins as it bites itself, as in a real level.
BENCHMARK(BM_ImposterFrameHeaviestLevel)->Unit(benchmark::kMicrosecond)->Iterations(900);

}  // namespace
