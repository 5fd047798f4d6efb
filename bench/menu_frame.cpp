// The main menu's cost per frame, headless: the whole frame of the main scene with the menu up (its nine
// cards, lock shades and grid, the header) as a player sees it between games, then with the spin popup open,
// the wheel turning and the free-spin countdown running. Drawing goes to the null renderer, so what is
// measured is the game's logic plus the interface's draw list.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "shell/interface/main_ui.h"
#include "shell/menu/main_menu.h"
#include "tests/support/harness.h"

namespace {

std::unique_ptr<test::Harness> MenuRun() {
    auto h = std::make_unique<test::Harness>(test::HarnessOptions::withBuildList());
    h->engine().scenes().loadScene("0_Main", engine::LoadMode::Single);
    h->step(10);
    return h;
}

void BM_MenuIdleFrame(benchmark::State& state) {
    auto h = MenuRun();
    for (auto _ : state) h->step();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MenuIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_MenuSpinFrame(benchmark::State& state) {
    auto h = MenuRun();
    MainMenu& menu = *MainUI::Instance->MainMenu;
    menu.OnclickSpin();
    menu.OnclickSpinAction();  // the wheel turns and the five-minute countdown runs
    h->step();
    int frames = 0;
    for (auto _ : state) {
        h->step();
        // A spin lasts a few seconds: start another one when it ends, so every frame measured turns.
        if (++frames % 200 == 0) menu.ProcessSpin();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MenuSpinFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
