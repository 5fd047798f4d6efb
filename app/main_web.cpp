// Survival Arcade in the page: the options come from the URL's query (the page turns it into arguments),
// the browser's animation frames drive the frames, and the page reads the state through dumpState().
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "app/game_run.h"
#include "app/options.h"
#include "app/state_dump.h"
#include "platform/storage/page_storage.h"

namespace {

app::GameRun* g_run = nullptr;  // lives as long as the page
std::string g_dump;

void frame() {
    if (g_run->step()) return;
    const int code = g_run->finish();
    emscripten_cancel_main_loop();
    EM_ASM(
        {
            if (Module.runEnded) Module.runEnded($0);
        },
        code);
}

}  // namespace

// window.survivalArcade.dumpState(): the same JSON as --dump-state.
extern "C" EMSCRIPTEN_KEEPALIVE const char* survival_arcade_dump_state() {
    g_dump = g_run ? app::stateDumpJson(g_run->engine()) : std::string("null");
    return g_dump.c_str();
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
    g_run = new app::GameRun(*options);
    if (const auto failed = g_run->start()) {
        EM_ASM(
            {
                if (Module.runEnded) Module.runEnded($0);
            },
            *failed);
        return *failed;
    }
    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}
