// The glass bridge: a headless frame of its heaviest level (twelve rows) while every bot crosses, and while
// the closing shatters the bridge and drops the bots, and loading the scene beside a running shell.
#include <benchmark/benchmark.h>

#include "app/build_list.h"
#include "minigames/glassbridge/game_manager.h"
#include "minigames/glassbridge/glass_bot.h"
#include "minigames/glassbridge/glass_cntrl.h"
#include "minigames/glassbridge/glass_player.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/storage/settings.h"
#include "shell/flow/main_game_controller.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "tests/support/harness.h"

namespace {

constexpr int kHardestLevelWins = 40;  // beyond the level table: twelve rows

// The glass bridge entered as --scene enters it, at the hardest level, in play, every bot set off at once.
std::unique_ptr<test::Harness> CrossingBridge() {
    auto h = std::make_unique<test::Harness>(test::HarnessOptions::withBuildList());
    h->engine().settings().setInt("10_Glass_Bridge_Win", kHardestLevelWins);
    app::beginRun(h->engine(), Game10::GameManager::kSceneName);
    h->stepUntil(
        [] { return Game10::GameManager::MyInstance && !MainGameController::Instance->IsChangingScene(); });
    h->step(2);
    MainUI::Instance->InGameUI->OnClickTapToPlay();
    h->stepUntil([] { return Game10::glassCntrl::Instance->startGame; });
    for (const auto& bot : Game10::glassCntrl::Instance->ListBots) bot->timeStartLeft = 0;
    Game10::GameManager::MyInstance->Timer = 1e6f;  // the clock never runs out while measured
    return h;
}

void BM_GlassBridgeFrameWhileBotsCross(benchmark::State& state) {
    auto h = CrossingBridge();
    h->stepSeconds(3.5);  // the first jumps are in the air
    for (auto _ : state) h->engine().frame();
    state.counters["rows"] = Game10::glassCntrl::Instance->RowCount();
}
// Five seconds of crossing: the bots jump every three.
BENCHMARK(BM_GlassBridgeFrameWhileBotsCross)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_GlassBridgeFrameInTheClosing(benchmark::State& state) {
    auto h = CrossingBridge();
    h->stepSeconds(8);  // some bots on the bridge
    Game10::glassPlayer& player = *Game10::glassPlayer::Instance;
    player.CurJumpRow = Game10::glassCntrl::Instance->RowCount();
    player.EndMovement();
    h->stepSeconds(2.5);  // the shots and the first rows shattering
    for (auto _ : state) h->engine().frame();
}
// Four seconds of the closing: eight rows shatter.
BENCHMARK(BM_GlassBridgeFrameInTheClosing)->Unit(benchmark::kMicrosecond)->Iterations(240);

void BM_GlassBridgeSceneLoad(benchmark::State& state) {
    test::Harness h(test::HarnessOptions::withBuildList());
    h.engine().settings().setInt("10_Glass_Bridge_Win", kHardestLevelWins);
    app::beginRun(h.engine(), "0_Main");
    h.step(2);
    MainGameController::Instance->CurScene = Game10::GameManager::kSceneName;
    for (auto _ : state) {
        h.engine().scenes().loadScene(Game10::GameManager::kSceneName, engine::LoadMode::Additive);
        h.step();  // the level is set up in its first frame: rows made and chosen
        state.PauseTiming();
        h.engine().scenes().unloadScene(Game10::GameManager::kSceneName);
        h.step();  // frees the unloaded objects
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GlassBridgeSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
