// Tug of war: a headless frame of the fastest level (level 6 on) while both teams pull, with a tap every few
// frames; a frame of the time-out ending while both teams fly as ragdolls (every body part free); and
// loading the scene beside a running shell.
#include <benchmark/benchmark.h>

#include "app/build_list.h"
#include "minigames/tugofwar/bot.h"
#include "minigames/tugofwar/pull_control.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/render_system.h"
#include "platform/storage/settings.h"
#include "shell/flow/main_game_controller.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "tests/support/harness.h"

namespace {

constexpr int kFastestLevelWins = 6;

std::unique_ptr<test::Harness> Pulling() {
    auto h = std::make_unique<test::Harness>(test::HarnessOptions::withBuildList());
    h->engine().settings().setInt("13_Tug_Of_War_Win", kFastestLevelWins);
    app::beginRun(h->engine(), Game13::pullControl::kSceneName);
    h->stepUntil([] {
        return Game13::pullControl::MyInstance && Game13::pullControl::MyInstance->started() &&
               !MainGameController::Instance->IsChangingScene();
    });
    MainUI::Instance->InGameUI->OnClickTapToPlay();
    h->stepSeconds(0.5);
    return h;
}

void Tap(test::Harness& h) {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::Tap;
    e.object = Game13::TugOfWar_Bot::kPadName;
    h.engine().input().inject(e);
}

void BM_TugOfWarSceneLoad(benchmark::State& state) {
    test::Harness h(test::HarnessOptions::withBuildList());
    app::beginRun(h.engine(), "0_Main");
    h.step(2);
    MainGameController::Instance->CurScene = Game13::pullControl::kSceneName;
    for (auto _ : state) {
        h.engine().scenes().loadScene(Game13::pullControl::kSceneName, engine::LoadMode::Additive);
        state.PauseTiming();
        h.engine().scenes().unloadScene(Game13::pullControl::kSceneName);
        h.step();  // frees the unloaded objects
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TugOfWarSceneLoad)->Unit(benchmark::kMillisecond);

void BM_TugOfWarFramePulling(benchmark::State& state) {
    auto h = Pulling();
    Game13::pullControl& game = *Game13::pullControl::MyInstance;
    game.BotPullForce = 0;  // nobody falls: the match goes on for as long as it is measured
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 8 == 0) Tap(*h);
        h->engine().frame();
        game.Timer = 30;
        if (frame % 600 == 0) game.moveObj->setPosition({0, 0, 0});  // the taps never win it
    }
    state.counters["taps"] = game.Taps();
}
BENCHMARK(BM_TugOfWarFramePulling)->Unit(benchmark::kMicrosecond);

// The blasts go off 1.2 s into the time-out and the ragdolls 0.2 s later; the next 4 s (the bodies in
// flight and landing) are measured, on a fresh level each time. `counted`: the renderer gathers and counts
// each frame as a window would draw it (as a run that writes a state dump does).
void RagdollFrames(benchmark::State& state, bool counted) {
    constexpr int kMeasuredFrames = 240;
    std::unique_ptr<test::Harness> h;
    int frame = kMeasuredFrames;
    for (auto _ : state) {
        if (frame == kMeasuredFrames) {
            state.PauseTiming();
            h.reset();
            h = Pulling();
            h->engine().ensureSystem<engine::RenderSystem>().setCountingHeadless(counted);
            Game13::pullControl::MyInstance->Timer = 0.01f;
            h->stepSeconds(1.45);
            frame = 0;
            state.ResumeTiming();
        }
        h->engine().frame();
        ++frame;
    }
}

void BM_TugOfWarFrameRagdolls(benchmark::State& state) {
    RagdollFrames(state, false);
}
BENCHMARK(BM_TugOfWarFrameRagdolls)->Unit(benchmark::kMicrosecond);

void BM_TugOfWarFrameRagdollsCounted(benchmark::State& state) {
    RagdollFrames(state, true);
}
BENCHMARK(BM_TugOfWarFrameRagdollsCounted)->Unit(benchmark::kMicrosecond);

}  // namespace
