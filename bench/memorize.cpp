// Memorize: a headless frame while the lamps flash (bursts, glow and press running) and while the player's
// turn waits, at the longest sequence of the tables, and loading the scene beside a running shell.
#include <benchmark/benchmark.h>

#include "app/build_list.h"
#include "minigames/arcade/memorize/controller.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/storage/settings.h"
#include "shell/flow/main_game_controller.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "tests/support/harness.h"

namespace {

using State = Memorize_Controller::MyState;

constexpr int kHardestLevelWins = 40;  // beyond both tables: their last entries

// Memorize entered as --scene enters it, at the hardest level, and played up to `state`.
std::unique_ptr<test::Harness> MemorizeAt(State state) {
    test::HarnessOptions options;
    options.buildList = true;
    auto h = std::make_unique<test::Harness>(options);
    h->engine().settings().setInt("16_Memorize_Win", kHardestLevelWins);
    app::beginRun(h->engine(), Memorize_Controller::kSceneName);
    h->stepUntil(
        [] { return Memorize_Controller::MyInstance && !MainGameController::Instance->IsChangingScene(); });
    MainUI::Instance->InGameUI->OnClickTapToPlay();
    h->stepUntil([state] { return Memorize_Controller::MyInstance->MyStateVal == state; });
    return h;
}

void BM_MemorizeFrameWhileFlashing(benchmark::State& state) {
    auto h = MemorizeAt(State::ShowLights);
    Memorize_Controller& game = *Memorize_Controller::MyInstance;
    for (auto _ : state) {
        h->engine().frame();
        // The sequence ends in the player's turn: draw a fresh one, so every frame measured is a flashing
        // one.
        if (game.IsWaitingPlayerInput()) {
            game.counter = 0;
            game.MyStateVal = State::GenLights;
        }
    }
    state.counters["lights"] = game.numberLight;
}
BENCHMARK(BM_MemorizeFrameWhileFlashing)->Unit(benchmark::kMicrosecond);

void BM_MemorizeFramePlayerTurn(benchmark::State& state) {
    auto h = MemorizeAt(State::WaitingPlayerInput);
    for (auto _ : state) h->engine().frame();
}
BENCHMARK(BM_MemorizeFramePlayerTurn)->Unit(benchmark::kMicrosecond);

void BM_MemorizeSceneLoad(benchmark::State& state) {
    test::HarnessOptions options;
    options.buildList = true;
    test::Harness h(options);
    h.engine().settings().setInt("16_Memorize_Win", kHardestLevelWins);
    app::beginRun(h.engine(), "0_Main");
    h.step(2);
    MainGameController::Instance->CurScene = Memorize_Controller::kSceneName;
    for (auto _ : state) {
        h.engine().scenes().loadScene(Memorize_Controller::kSceneName, engine::LoadMode::Additive);
        state.PauseTiming();
        h.engine().scenes().unloadScene(Memorize_Controller::kSceneName);
        h.step();  // frees the unloaded objects
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MemorizeSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
