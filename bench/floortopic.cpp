// The floor game: a headless frame of its heaviest level (a 6 x 6 floor with 12 bots) while the bots run to
// their places and the countdown runs, and while the floor shakes; and loading the scene beside a running
// shell.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/build_list.h"
#include "minigames/floortopic/bot.h"
#include "minigames/floortopic/game_flow_manager.h"
#include "minigames/floortopic/game_flow_states.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/storage/settings.h"
#include "shell/flow/main_game_controller.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "tests/support/harness.h"

namespace {

using Flow = Game1::GameFlowManager::STATE;

constexpr int kHeaviestLevelWins = 9;  // level 10: 6 x 6 cells, 12 bots

Game1::GameFlowManager& Game() {
    return *Game1::GameFlowManager::MyInstance;
}

// The floor game entered as --scene enters it at its heaviest level, played up to `state`.
std::unique_ptr<test::Harness> FloorTopicAt(Flow state) {
    test::HarnessOptions options;
    options.buildList = true;
    auto h = std::make_unique<test::Harness>(options);
    h->engine().settings().setInt("1_Floor_Topic_Win", kHeaviestLevelWins);
    app::beginRun(h->engine(), Game1::GameFlowManager::kSceneName);
    h->stepUntil([] {
        return Game1::GameFlowManager::MyInstance && !MainGameController::Instance->IsChangingScene();
    });
    MainUI::Instance->InGameUI->OnClickTapToPlay();
    h->stepUntil([state] { return Game().GetCurrentState() == state; });
    return h;
}

void BM_FloorTopicFrameBotsRunningToTheirPlaces(benchmark::State& state) {
    auto h = FloorTopicAt(Flow::SHOW_TOPIC);
    auto& showTopic = *static_cast<Game1::GameFlowStateShowTopic*>(Game().StateObject(Flow::SHOW_TOPIC));
    for (auto _ : state) {
        h->engine().frame();
        // Held in the countdown, the bots sent on again whenever they have arrived, so every frame runs.
        showTopic.timeLeft = 3.0f;
        if (h->engine().clock().frameCount % 60 == 0) Game().SwitchState(Flow::SHOW_TOPIC);
    }
    state.counters["bots"] = Game().CountAliveBots();
}
BENCHMARK(BM_FloorTopicFrameBotsRunningToTheirPlaces)->Unit(benchmark::kMicrosecond);

void BM_FloorTopicFrameFloorShaking(benchmark::State& state) {
    auto h = FloorTopicAt(Flow::EARTHQUAKE);
    for (auto _ : state) {
        h->engine().frame();
        // Entered again before its wait is over (a third of the shortest), so the floor never breaks.
        if (h->engine().clock().frameCount % 30 == 0) Game().SwitchState(Flow::EARTHQUAKE);
    }
}
BENCHMARK(BM_FloorTopicFrameFloorShaking)->Unit(benchmark::kMicrosecond);

// Just after the floor broke: the bots that stood on broken cells sink and turn into ragdolls; the round
// is played again from its start whenever it is over, so every frame measured has the falls of a break.
void BM_FloorTopicFrameAfterTheBreak(benchmark::State& state) {
    auto h = FloorTopicAt(Flow::BEFORE_SHOW_RESULT);
    int ragdolls = 0;
    for (auto _ : state) {
        h->engine().frame();
        int now = 0;
        for (const auto& bot : Game().ListBotControllers) now += bot && bot->IsDead();
        ragdolls = std::max(ragdolls, now);
    }
    state.counters["dead"] = ragdolls;
}
BENCHMARK(BM_FloorTopicFrameAfterTheBreak)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_FloorTopicSceneLoad(benchmark::State& state) {
    test::HarnessOptions options;
    options.buildList = true;
    test::Harness h(options);
    h.engine().settings().setInt("1_Floor_Topic_Win", kHeaviestLevelWins);
    app::beginRun(h.engine(), "0_Main");
    h.step(2);
    MainGameController::Instance->CurScene = Game1::GameFlowManager::kSceneName;
    for (auto _ : state) {
        h.engine().scenes().loadScene(Game1::GameFlowManager::kSceneName, engine::LoadMode::Additive);
        h.step();  // the first frame builds the floor and spawns the bots
        state.PauseTiming();
        h.engine().scenes().unloadScene(Game1::GameFlowManager::kSceneName);
        h.step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FloorTopicSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
