#include "app/game_run.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/build_list.h"
#include "app/frontend.h"
#include "app/input_script.h"
#include "app/monkey_bot.h"
#include "app/run_summary.h"
#include "app/state_dump.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/services/outside_services.h"
#include "shell/flow/run_options.h"

namespace app {
namespace {

std::atomic<bool> g_stopSignal{false};

void onSignal(int) {
    g_stopSignal = true;
}

void installSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// The desktop's language, as a locale: LC_ALL, else LC_MESSAGES, else LANG (the order the C library reads).
std::string desktopLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

engine::EngineConfig configFrom(const Options& o) {
    engine::EngineConfig c;
    c.headless = o.headless;
    c.fixedFrameTime = o.fixedDt ? *o.fixedDt : (o.headless ? 1.0 / 60.0 : 0.0);
    c.seed = o.seed;
    c.dataDir = o.dataDir;
    c.offline = o.offline;
    return c;
}

}  // namespace

int runGame(const Options& options) {
    engine::log::Level level;
    if (engine::log::parseLevel(options.logLevel, level)) engine::log::setLevel(level);

    std::vector<engine::InputEvent> script;
    if (!options.inputFile.empty()) {
        std::string error;
        if (!loadInputScript(options.inputFile, script, error)) {
            engine::log::error(error);
            return 2;
        }
    }
    std::ofstream record;
    if (!options.recordFile.empty()) {
        record.open(options.recordFile, std::ios::trunc);
        if (!record) {
            engine::log::error("cannot write the input record '" + options.recordFile + "'");
            return 2;
        }
    }

    installSignalHandlers();
    Options effective = options;
    engine::Engine engine(configFrom(effective));
    shell::RunOptionsOf(engine) = {effective.autoplay, effective.scene, effective.language};
    engine::Device::setLanguage(desktopLanguage());
    engine::OutsideServices::install(engine, servicesConfigFrom(effective));
    std::unique_ptr<Frontend> frontend = makeFrontend(effective, engine);
    if (!frontend && !effective.headless) {
        // Forced headless (no display): run as a headless run would, on the fixed frame time.
        effective.headless = true;
        engine.setHeadless(true, effective.fixedDt ? *effective.fixedDt : 1.0 / 60.0);
    }
    registerBuildList(engine.scenes().registry());
    for (auto& e : script) engine.input().inject(e);
    if (record) {
        engine.input().setRecorder(
            [&record](const engine::InputEvent& e) { record << inputEventToJson(e) << "\n"; });
    }
    if (effective.autoplay == "random") {
        auto* holder = engine::GameObject::create("MonkeyBot", engine.scenes().keepAliveScene());
        holder->addComponent<MonkeyBot>(effective.seed);
    }
    if (!beginRun(engine, effective.scene)) return 2;
    RunSummary summary(engine);

    while (!g_stopSignal && !engine.quitRequested()) {
        // Bounded by the run's frames and time, which go on while the game is in the background.
        if (options.frames && static_cast<long long>(engine.clock().runFrames) >= *options.frames) break;
        if (options.seconds && engine.clock().runTime + 1e-9 >= *options.seconds) break;
        if (frontend && !frontend->pumpEvents(engine)) break;
        engine.frame();
        if (frontend) frontend->endFrame(engine);
        summary.observe();
    }
    if (g_stopSignal) engine::log::info("stopping on a signal");

    // Progress is saved before the dump, so a dump that fails cannot cost the player anything.
    if (!engine.flushSettings()) engine::log::error("the settings could not be saved at exit");
    int code = 0;
    if (!options.dumpStateFile.empty() && !writeStateDump(engine, options.dumpStateFile)) code = 1;
    // Without a window a newcomer would see nothing at all: say what the run did.
    if (effective.headless) std::printf("survival-arcade: %s\n", summary.line().c_str());
    return code;
}

}  // namespace app
