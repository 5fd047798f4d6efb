// Match Two: a headless frame of the largest board (4 x 6) while playing, with the lids at rest and with all
// 24 swinging, and loading the scene beside a running shell (the 24 cells built, the camera and labels set).
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/build_list.h"
#include "minigames/arcade/matchtwo/controller.h"
#include "minigames/arcade/matchtwo/pictures.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/storage/settings.h"
#include "shell/flow/main_game_controller.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "tests/support/harness.h"

namespace {

using Cell = MatchTwo_Item::MyState;

constexpr int kLargestBoardWins = 5;

// Match Two entered as --scene enters it, five levels won (the 4 x 6 board), and played up to `Playing`.
std::unique_ptr<test::Harness> PlayingLargestBoard() {
    test::HarnessOptions options;
    options.buildList = true;
    auto h = std::make_unique<test::Harness>(options);
    h->engine().settings().setInt("14_Match_Two_Win", kLargestBoardWins);
    app::beginRun(h->engine(), "14_Match_Two");
    h->stepUntil(
        [] { return MatchTwo_Controller::MyInstance && !MainGameController::Instance->IsChangingScene(); });
    MainUI::Instance->InGameUI->OnClickTapToPlay();
    h->stepUntil([] { return MatchTwo_Controller::MyInstance->IsPlaying(); });
    h->stepSeconds(0.5);
    return h;
}

void BM_MatchTwoSceneLoad(benchmark::State& state) {
    test::HarnessOptions options;
    options.buildList = true;
    test::Harness h(options);
    h.engine().settings().setInt("14_Match_Two_Win", kLargestBoardWins);
    app::beginRun(h.engine(), "0_Main");
    h.step(2);
    MainGameController::Instance->CurScene = MatchTwo_Controller::kSceneName;
    // The pictures are drawn once per run, on the first load; this benchmark runs first to see that cost.
    static const double picturesMs = [] {
        const auto start = std::chrono::steady_clock::now();
        MatchTwoPictures();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }();
    for (auto _ : state) {
        h.engine().scenes().loadScene(MatchTwo_Controller::kSceneName, engine::LoadMode::Additive);
        state.PauseTiming();
        h.engine().scenes().unloadScene(MatchTwo_Controller::kSceneName);
        h.step();  // frees the unloaded objects
        state.ResumeTiming();
    }
    state.counters["first_pictures_ms"] = picturesMs;
}
BENCHMARK(BM_MatchTwoSceneLoad)->Unit(benchmark::kMillisecond);

void BM_MatchTwoFrameLargestBoard(benchmark::State& state) {
    auto h = PlayingLargestBoard();
    MatchTwo_Controller& game = *MatchTwo_Controller::MyInstance;
    for (auto _ : state) {
        h->engine().frame();
        game.counter = game.TimePlay;  // the clock never runs out
    }
    state.counters["cells"] = static_cast<double>(game.MatchTwoItems.size());
}
BENCHMARK(BM_MatchTwoFrameLargestBoard)->Unit(benchmark::kMicrosecond);

void BM_MatchTwoFrameLargestBoardEveryLidSwinging(benchmark::State& state) {
    auto h = PlayingLargestBoard();
    MatchTwo_Controller& game = *MatchTwo_Controller::MyInstance;
    for (auto _ : state) {
        for (const auto& cell : game.MatchTwoItems) {
            if (cell->MyStateVal == Cell::Closed) cell->SetMyState(Cell::Open);
            if (cell->MyStateVal == Cell::Opened) cell->SetMyState(Cell::Close);
        }
        h->engine().frame();
        game.counter = game.TimePlay;
    }
}
BENCHMARK(BM_MatchTwoFrameLargestBoardEveryLidSwinging)->Unit(benchmark::kMicrosecond);

}  // namespace
