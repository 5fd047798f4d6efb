// Interface cost per frame: 50 elements (ten panels of four buttons and their canvas) laid out and
// drawn into the interface list, and presses hit-tested against them.
#include <benchmark/benchmark.h>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_system.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// Ten panels down the screen, each with four buttons: 50 elements with their canvas.
void buildFiftyElements() {
    GameObject* canvas = createCanvas("Canvas");
    for (int p = 0; p < 10; ++p) {
        RectTransform* panel = createRect("Panel" + std::to_string(p), canvas->transform(), {0.5f, 1.0f},
                                          {0, -100.0f - 170.0f * p}, {1000, 150});
        panel->gameObject()->addComponent<Image>()->color = {0.1f, 0.1f, 0.2f, 0.8f};
        for (int b = 0; b < 4; ++b) {
            RectTransform* rt = createRect("Button" + std::to_string(b), panel->transform(), {0, 0.5f},
                                           {130.0f + 245.0f * b, 0}, {220, 120});
            rt->gameObject()->addComponent<Image>();
            rt->gameObject()->addComponent<Button>();
        }
    }
}

void BM_LayoutAndDraw50(benchmark::State& state) {
    test::Harness h;
    buildFiftyElements();
    UiSystem& ui = h.engine().ensureSystem<UiSystem>();
    for (auto _ : state) {
        ui.render();
        benchmark::DoNotOptimize(ui.drawList().vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(ui.drawList().vertices().size());
}
BENCHMARK(BM_LayoutAndDraw50);

// One frame's worth of presses: a press and its release, on a button and on empty space.
void BM_HitTest50(benchmark::State& state) {
    test::Harness h;
    buildFiftyElements();
    UiSystem& ui = h.engine().ensureSystem<UiSystem>();
    const Vec2 onButton = h.engine().canvasToScreen({540 + 120, 1920 - 100 - 170 * 9});
    const Vec2 onNothing = h.engine().canvasToScreen({540, 40});
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui.receiverAt(onButton));
        benchmark::DoNotOptimize(ui.receiverAt(onNothing));
    }
}
BENCHMARK(BM_HitTest50);

// Layout, drawing and two hit tests together: what the interface adds to a frame.
void BM_Frame50(benchmark::State& state) {
    test::Harness h;
    buildFiftyElements();
    UiSystem& ui = h.engine().ensureSystem<UiSystem>();
    const Vec2 at = h.engine().canvasToScreen({540, 960});
    for (auto _ : state) {
        ui.render();
        benchmark::DoNotOptimize(ui.receiverAt(at));
        benchmark::DoNotOptimize(ui.raycast(at));
    }
}
BENCHMARK(BM_Frame50);

}  // namespace
