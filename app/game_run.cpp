#include "app/game_run.h"

#include <atomic>
#include <csignal>
#include <cstdio>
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
#include "platform/core/utf8.h"
#include "platform/services/outside_services.h"
#include "platform/storage/folder_lock.h"
#include "platform/storage/settings.h"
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

// What the player would lose, for the last line of a run that could not store its progress.
std::string unstoredText(const engine::Settings& settings) {
    constexpr size_t kNamed = 8;
    const std::vector<std::string> keys = settings.unstoredKeys();
    std::string named;
    for (size_t i = 0; i < keys.size() && i < kNamed; ++i)
        named += (i ? ", " : "") + engine::text::displayField(keys[i], 64);
    if (keys.size() > kNamed) named += " and " + std::to_string(keys.size() - kNamed) + " more";
    if (named.empty()) named = "the settings";
    return named + " (" + engine::text::displayField(settings.path().string()) + " could not be written)";
}

struct RunEnd {
    int code = 0;
    std::string unstored;  // set when the progress could not be stored
};

// The run itself, from making the engine to its last flush; the engine is gone when it returns.
RunEnd playRun(const Options& options, std::ofstream& record, std::vector<engine::InputEvent>& script) {
    Options effective = options;
    engine::Engine engine(configFrom(effective));
    shell::RunOptionsOf(engine) = {effective.autoplay, effective.scene};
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
    if (!beginRun(engine, effective.scene)) return {kBadInput, {}};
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
    RunEnd end;
    if (!engine.flushSettings()) {
        engine::log::error("the settings could not be saved at exit");
        end.code = kNotStored;
        end.unstored = unstoredText(engine.settings());
    }
    if (!options.dumpStateFile.empty() && !writeStateDump(engine, options.dumpStateFile) && end.code == 0)
        end.code = kDumpFailed;
    // Without a window a newcomer would see nothing at all: say what the run did.
    if (effective.headless) std::printf("survival-arcade: %s\n", summary.line(end.unstored.empty()).c_str());
    return end;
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
            return kBadInput;
        }
    }
    // One copy of the game per data folder: a second one would write the same progress over the first's.
    // Held until the engine below has flushed for the last time.
    auto folder = engine::FolderLocker::desktop().lock(options.dataDir);
    if (folder.outcome == engine::FolderLocker::Outcome::InUse) {
        std::fprintf(stderr,
                     "survival-arcade: the data folder %s is in use: %s. Close the other copy, or give "
                     "another --data-dir.\n",
                     engine::text::displayField(options.dataDir).c_str(), folder.detail.c_str());
        return kFolderInUse;
    }
    if (folder.outcome == engine::FolderLocker::Outcome::Unavailable)
        engine::log::warn("the data folder cannot be locked against a second copy: " +
                          engine::text::displayField(folder.detail));

    std::ofstream record;
    if (!options.recordFile.empty()) {
        record.open(options.recordFile, std::ios::trunc);
        if (!record) {
            engine::log::error("cannot write the input record '" +
                               engine::text::displayField(options.recordFile) + "'");
            return kBadInput;
        }
    }

    installSignalHandlers();
    const RunEnd end = playRun(options, record, script);
    // After the engine is gone, so nothing is logged below it.
    std::fflush(stdout);
    if (!end.unstored.empty())
        std::fprintf(stderr, "survival-arcade: this run's progress was NOT stored: %s\n",
                     end.unstored.c_str());
    return end.code;
}

}  // namespace app
