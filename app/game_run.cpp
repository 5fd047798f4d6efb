#include "app/game_run.h"

#include <atomic>
#include <csignal>
#include <cstdio>

#include "app/build_list.h"
#include "app/frontend.h"
#include "app/input_script.h"
#include "app/monkey_bot.h"
#include "app/run_summary.h"
#include "app/state_dump.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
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

GameRun::GameRun(const Options& options) : options_(options), effective_(options) {}

GameRun::~GameRun() = default;

std::optional<int> GameRun::start() {
    engine::log::Level level;
    if (engine::log::parseLevel(options_.logLevel, level)) engine::log::setLevel(level);

    std::vector<engine::InputEvent> script;
    if (!options_.inputFile.empty()) {
        std::string error;
        if (!loadInputScript(options_.inputFile, script, error)) {
            engine::log::error(error);
            return 2;
        }
    }
    if (!options_.recordFile.empty()) {
        record_.open(options_.recordFile, std::ios::trunc);
        if (!record_) {
            engine::log::error("cannot write the input record '" + options_.recordFile + "'");
            return 2;
        }
    }

    installSignalHandlers();
    engine_ = std::make_unique<engine::Engine>(configFrom(effective_));
    engine::Engine& engine = *engine_;
    shell::RunOptionsOf(engine) = {effective_.autoplay, effective_.scene};
    engine::OutsideServices::install(engine, servicesConfigFrom(effective_));
    frontend_ = makeFrontend(effective_, engine);
    if (!frontend_ && !effective_.headless) {
        // Forced headless (no display): run as a headless run would, on the fixed frame time.
        effective_.headless = true;
        engine.setHeadless(true, effective_.fixedDt ? *effective_.fixedDt : 1.0 / 60.0);
    }
    registerBuildList(engine.scenes().registry());
    for (auto& e : script) engine.input().inject(e);
    if (record_) {
        engine.input().setRecorder(
            [this](const engine::InputEvent& e) { record_ << inputEventToJson(e) << "\n"; });
    }
    if (effective_.autoplay == "random") {
        auto* holder = engine::GameObject::create("MonkeyBot", engine.scenes().keepAliveScene());
        holder->addComponent<MonkeyBot>(effective_.seed);
    }
    if (!beginRun(engine, effective_.scene)) return 2;
    summary_ = std::make_unique<RunSummary>(engine);
    return std::nullopt;
}

bool GameRun::step() {
    engine::Engine& engine = *engine_;
    if (g_stopSignal || engine.quitRequested()) return false;
    // Bounded by the run's frames and time, which go on while the game is in the background.
    if (options_.frames && static_cast<long long>(engine.clock().runFrames) >= *options_.frames) return false;
    if (options_.seconds && engine.clock().runTime + 1e-9 >= *options_.seconds) return false;
    if (frontend_ && !frontend_->pumpEvents(engine)) return false;
    engine.frame();
    if (frontend_) frontend_->endFrame(engine);
    summary_->observe();
    return true;
}

int GameRun::finish() {
    engine::Engine& engine = *engine_;
    if (g_stopSignal) engine::log::info("stopping on a signal");

    // Progress is saved before the dump, so a dump that fails cannot cost the player anything.
    if (!engine.flushSettings()) engine::log::error("the settings could not be saved at exit");
    int code = 0;
    if (!options_.dumpStateFile.empty() && !writeStateDump(engine, options_.dumpStateFile)) code = 1;
    // Without a window a newcomer would see nothing at all: say what the run did.
    if (effective_.headless) std::printf("survival-arcade: %s\n", summary_->line().c_str());
    return code;
}

int runGame(const Options& options) {
    GameRun run(options);
    if (const auto failed = run.start()) return *failed;
    while (run.step()) {
    }
    return run.finish();
}

}  // namespace app
