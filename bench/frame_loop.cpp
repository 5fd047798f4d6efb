// Frame-loop overhead: 1,000 active behaviours and 100 running sequences, one frame per iteration.
#include <benchmark/benchmark.h>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "tests/support/harness.h"

namespace {

// Ticker gives the frame loop a near-empty update to call and Waiter a sequence that keeps
// suspending, so the timed frames mostly show what the engine spends on calling updates and
// resuming sequences.
class Ticker : public engine::Behaviour {
  public:
    float counter = 0;
    void onUpdate() override { counter += 0.016f; }
};

class Waiter : public engine::Behaviour {
  public:
    engine::Sequence loop() {
        // There is no exit, so the sequence stays live however many iterations are run.
        for (;;) co_await engine::WaitSeconds(0.05);
    }
};

void BM_FrameWithThousandBehaviours(benchmark::State& state) {
    test::Harness h;
    for (int i = 0; i < 1000; ++i) engine::GameObject::create("ticker")->addComponent<Ticker>();
    for (int i = 0; i < 100; ++i) {
        auto* w = engine::GameObject::create("waiter")->addComponent<Waiter>();
        w->startSequence(w->loop());
    }
    h.step(2);
    for (auto _ : state) h.engine().frame();
}
BENCHMARK(BM_FrameWithThousandBehaviours)->Unit(benchmark::kMicrosecond);

}  // namespace
