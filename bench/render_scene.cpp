// Renderer cost: 200 primitives (five shapes, eight materials, a few see-through) and 50 interface quads,
// one frame per iteration at 540 x 960. The window case draws with the GL backend on a private X display
// (Mesa's software rasteriser under Xvfb) and swaps, like a windowed run; the null case measures gathering
// the frame alone. Counters: fps (frames per second) and rss_mb (resident memory after the run).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/render/camera.h"
#include "platform/render/gl_backend.h"
#include "platform/render/gl_window.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "tests/support/harness.h"
#include "tests/support/virtual_display.h"

namespace {

using namespace engine;

constexpr int kWidth = 540, kHeight = 960;
constexpr int kPrimitives = 200, kUiQuads = 50;

// Reads the VmRSS line, which Linux gives in kB: substr(6) drops the label, stod skips the padding
// and stops before the unit, so "VmRSS: 20480 kB" returns 20. Without such a line, or if the file
// does not open, the result is 0.
double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void buildScene() {
    auto* eye = GameObject::create("Main Camera");
    eye->setTag("MainCamera");
    eye->transform()->setPosition({0, 6, -16});
    eye->transform()->lookAt(Vec3(0, 0, 4));
    eye->addComponent<Camera>();
    GameObject::create("Light")->addComponent<Light>()->transform()->setRotation(eulerToQuat({50, -30, 0}));

    std::vector<std::shared_ptr<Material>> materials;
    // Red rises from 0.2 to 0.9 while green falls from 0.9 to 0.2. Only the last material has
    // alpha 0.5, and its transparent flag is set to match; number 3 alone is textured.
    for (int i = 0; i < 8; ++i) {
        auto m = Material::make({0.2f + 0.1f * i, 0.9f - 0.1f * i, 0.5f, i == 7 ? 0.5f : 1.0f});
        m->transparent = i == 7;
        if (i == 3) m->texture = Texture::checker(64, 64, 8, Color::white(), Color::black());
        materials.push_back(m);
    }
    const PrimitiveType shapes[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                    PrimitiveType::Cylinder, PrimitiveType::Quad};
    // Ten columns by twenty rows; i / 10 is an integer division, so z steps once per row. Since 5
    // and 8 share no factor, all 40 pairs of shape and material occur, five times each, and 25
    // primitives are see-through. Number 23 is a cylinder at x -1.5, z 1.6 with material 7.
    for (int i = 0; i < kPrimitives; ++i) {
        auto* g = GameObject::create("Shape");
        g->transform()->setPosition(
            {static_cast<float>(i % 10) - 4.5f, 0, static_cast<float>(i / 10) * 0.8f});
        g->transform()->setLocalScale(Vec3(0.6f));
        g->addComponent<MeshRenderer>(shapes[i % 5], materials[i % 8]);
    }
    auto* floor = GameObject::create("Floor");
    floor->transform()->setPosition({0, -0.5f, 8});
    floor->transform()->setLocalScale({1.2f, 1, 2});
    floor->addComponent<MeshRenderer>(PrimitiveType::Plane, Material::make({0.7f, 0.7f, 0.7f}));
}

void fillUi(UiDrawList& ui, const std::shared_ptr<Texture>& icon) {
    // Without the clear, each frame would add another 50 quads to those of the frames before.
    ui.clear();
    for (int i = 0; i < kUiQuads; ++i) {
        // Five columns and ten rows in the lower part of the screen: quad 7 sits at (220, 580)
        // and, being odd, carries the icon.
        const Vec2 at{static_cast<float>(i % 5) * 100 + 20, static_cast<float>(i / 5) * 40 + 540};
        ui.add(UiQuad::rect(at, {90, 30}, {1, 1, 1, 0.8f}, i % 2 ? icon : nullptr));
    }
}

void runFrames(benchmark::State& state, test::Harness& h, GlWindow* window) {
    h.engine().setScreenSize(kWidth, kHeight);
    buildScene();
    auto& renderer = h.engine().ensureSystem<RenderSystem>();
    renderer.setCountingHeadless(true);  // the null backend's case measures the gathering it is handed
    const auto icon = Texture::checker(32, 32, 4, Color::red(), Color::white());
    for (auto _ : state) {
        fillUi(renderer.uiDrawList(), icon);  // as the interface does each frame
        h.engine().frame();
        if (window) window->swap();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["rss_mb"] = residentMegabytes();
}

void BM_RenderSceneWindow(benchmark::State& state) {
    std::string why;
    auto display = test::VirtualDisplay::start(why);
    // A display already named in the environment serves when the private one fails to start; the
    // run is skipped only when there is neither.
    if (!display && !std::getenv("DISPLAY")) {
        state.SkipWithError(("no display: " + why).c_str());
        return;
    }
    auto window = GlWindow::open({"render bench", kWidth, kHeight, false, false}, why);
    if (!window) {
        state.SkipWithError(why.c_str());
        return;
    }
    // Declared after the window, so it is destroyed before it, on the early return below as well.
    test::Harness h;
    auto backend = makeGlBackend(why);
    if (!backend) {
        state.SkipWithError(why.c_str());
        return;
    }
    h.engine().ensureSystem<RenderSystem>().setBackend(std::move(backend));
    runFrames(state, h, window.get());
    h.engine().ensureSystem<RenderSystem>().setBackend(nullptr);  // GL objects go while the context lives
}
// Wall time includes waiting in the swap and work on other threads, which this thread's CPU time
// would leave out.
BENCHMARK(BM_RenderSceneWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderSceneNullBackend(benchmark::State& state) {
    test::Harness h;
    runFrames(state, h, nullptr);
}
BENCHMARK(BM_RenderSceneNullBackend)->Unit(benchmark::kMicrosecond);

}  // namespace
