// Audio costs: making the ready-made sounds and a 4-bar loop at start, and one frame with many voices
// playing positionally (the mix is worked out for each of them every frame).
#include <benchmark/benchmark.h>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_library.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "tests/support/harness.h"

namespace {

// One iteration makes all four sounds, so the time is their sum. DoNotOptimize keeps the compiler
// from dropping results that nothing else uses.
void BM_SynthesiseEffects(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::sounds::explosion());
        benchmark::DoNotOptimize(engine::sounds::winFanfare());
        benchmark::DoNotOptimize(engine::sounds::shot());
        benchmark::DoNotOptimize(engine::sounds::coin());
    }
}
BENCHMARK(BM_SynthesiseEffects)->Unit(benchmark::kMillisecond);

// Times one whole barLoop call, with the reading of its note strings included.
void BM_SynthesiseFourBarLoop(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::sounds::barLoop(
            "theme", "C5 E5 G5 E5 C5 E5 G5:2 A5 G5 E5 C5:4 D5 E5 C5:2", "C3:4 F2:4 G2:4 C3:4", 120.0f));
}
BENCHMARK(BM_SynthesiseFourBarLoop)->Unit(benchmark::kMillisecond);

// The voices are set up before the timed loop, which then runs whole engine frames and not the mix
// alone.
void BM_FrameWithPositionalVoices(benchmark::State& state) {
    test::Harness h;
    engine::GameObject::create("ears")->addComponent<engine::AudioListener>();
    // All voices share this one clip, so making it stays out of the measurement.
    const auto clip = engine::sounds::click();
    for (int i = 0; i < state.range(0); ++i) {
        auto* g = engine::GameObject::create("voice");
        // Rows of 20, one unit apart: voice 45 lands at x = 5 - 10 = -5 and z = 2.
        g->transform()->setPosition({static_cast<float>(i % 20) - 10.0f, 0.0f, static_cast<float>(i / 20)});
        auto* s = g->addComponent<engine::AudioSource>();
        s->clip = clip;
        // Looping keeps the voices from running out while frames are timed.
        s->loop = true;
        s->spatialBlend = 1.0f;
        s->play();
    }
    for (auto _ : state) h.engine().frame();
}
// The arguments are the numbers of voices, read through state.range(0).
BENCHMARK(BM_FrameWithPositionalVoices)->Arg(6)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);

}  // namespace
