// Survival Arcade in the page: the options come from the URL's query (the page turns it into arguments),
// the browser's animation frames drive the frames, and the page reads the state through dumpState().
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "app/game_run.h"
#include "app/options.h"
#include "app/state_dump.h"
#include "platform/device/device.h"
#include "platform/storage/page_storage.h"

namespace {

// An uncapped run (fps=0) plays frames for this long in each of the browser's animation frames.
constexpr double kUncappedMillisecondsPerTick = 12;

app::GameRun* g_run = nullptr;  // lives as long as the page
std::string g_dump;
bool g_uncapped = false;
// The page's own cost of its frames (the time in GameRun::step), for the performance figures.
double g_stepMilliseconds = 0;
long long g_steps = 0;

void runEnded(int code) {
    EM_ASM(
        {
            if (Module.runEnded) Module.runEnded($0);
        },
        code);
}

void frame() {
    const double until = emscripten_get_now() + (g_uncapped ? kUncappedMillisecondsPerTick : 0);
    do {
        const double began = emscripten_get_now();
        const bool more = g_run->step();
        g_stepMilliseconds += emscripten_get_now() - began;
        ++g_steps;
        if (!more) {
            const int code = g_run->finish();
            emscripten_cancel_main_loop();
            runEnded(code);
            return;
        }
    } while (emscripten_get_now() < until);
}

}  // namespace

// window.survivalArcade.dumpState(): the same JSON as --dump-state.
extern "C" EMSCRIPTEN_KEEPALIVE const char* survival_arcade_dump_state() {
    g_dump = g_run ? app::stateDumpJson(g_run->engine()) : std::string("null");
    return g_dump.c_str();
}

// window.survivalArcade.frameCostMs(): the mean time of a frame's work so far.
extern "C" EMSCRIPTEN_KEEPALIVE double survival_arcade_frame_cost_ms() {
    return g_steps > 0 ? g_stepMilliseconds / static_cast<double>(g_steps) : 0.0;
}

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = app::parseOptions(argc, argv, exitCode);
    if (!options) {
        EM_ASM(
            {
                if (Module.optionsRejected) Module.optionsRejected($0);
            },
            exitCode);
        return exitCode;
    }
    engine::syncPageStorageAfterEachWrite();
    // The game's language follows the browser's, as the desktop's follows LANG.
    char language[64] = {};
    EM_ASM({ stringToUTF8(navigator.language || "", $0, $1); }, language, sizeof language);
    engine::Device::setLanguage(language);
    g_run = new app::GameRun(*options);
    if (const auto failed = g_run->start()) {
        runEnded(*failed);
        return *failed;
    }
    // Paced by the browser's animation frames, or as --fps says: 0 runs frames as fast as the page can, as
    // a headless run (nothing drawn, the null backends) always does, on timers that go on in a hidden tab.
    // (The page's runtime outlives main, so main returns; the loop goes on.)
    g_uncapped = g_run->headless() || (options->fps && *options->fps == 0);
    emscripten_set_main_loop(frame, options->fps && *options->fps > 0 ? *options->fps : 0, 0);
    if (g_run->headless()) emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 0);
    return 0;
}
