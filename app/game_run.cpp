#include "app/game_run.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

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
#include "platform/device/device.h"
#include "platform/render/render_system.h"
#include "platform/services/outside_services.h"
#include "platform/storage/folder_lock.h"
#include "platform/storage/settings.h"
#include "shell/flow/run_options.h"

namespace app {
namespace {

// Set by the signal handler and polled by the frame loop. The handler does nothing more because
// little else may be done inside one.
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

#ifndef __EMSCRIPTEN__
// The desktop's language, as a locale: LC_ALL, else LC_MESSAGES, else LANG (the order the C library reads).
std::string desktopLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}
#endif

engine::EngineConfig configFrom(const Options& o) {
    engine::EngineConfig c;
    c.headless = o.headless;
    // A given frame time wins; otherwise a headless run steps by 1/60 second and a windowed one
    // gets 0, which means no fixed step.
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
            return kBadInput;
        }
    }
    // One copy of the game per data folder: a second one would write the same progress over the first's.
    // Held until the engine has flushed for the last time (the member order sees to it).
    auto folder = engine::FolderLocker::desktop().lock(options_.dataDir);
    if (folder.outcome == engine::FolderLocker::Outcome::InUse) {
        std::fprintf(stderr,
                     "survival-arcade: the data folder %s is in use: %s. Close the other copy, or give "
                     "another --data-dir.\n",
                     engine::text::displayField(options_.dataDir).c_str(), folder.detail.c_str());
        return kFolderInUse;
    }
    if (folder.outcome == engine::FolderLocker::Outcome::Unavailable)
        engine::log::warn("the data folder cannot be locked against a second copy: " +
                          engine::text::displayField(folder.detail));
    folderLock_ = std::move(folder.lock);

    if (!options_.recordFile.empty()) {
        record_.open(options_.recordFile, std::ios::trunc);
        if (!record_) {
            engine::log::error("cannot write the input record '" +
                               engine::text::displayField(options_.recordFile) + "'");
            return kBadInput;
        }
    }

    installSignalHandlers();
    engine_ = std::make_unique<engine::Engine>(configFrom(effective_));
    engine::Engine& engine = *engine_;
    shell::RunOptionsOf(engine) = {effective_.autoplay, effective_.scene, effective_.language};
#ifndef __EMSCRIPTEN__
    engine::Device::setLanguage(desktopLanguage());  // the page reports the browser's own language
#endif
    engine::OutsideServices::install(engine, servicesConfigFrom(effective_));
    // The dump reports the renderer's counts: a headless run then gathers its frames to count them.
    if (!options_.dumpStateFile.empty())
        engine.ensureSystem<engine::RenderSystem>().setCountingHeadless(true);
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
    if (!beginRun(engine, effective_.scene)) return kBadInput;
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
    int code = 0;
    if (!engine.flushSettings()) {
        engine::log::error("the settings could not be saved at exit");
        code = kNotStored;
        unstored_ = unstoredText(engine.settings());
    }
    if (!options_.dumpStateFile.empty() && !writeStateDump(engine, options_.dumpStateFile) && code == 0)
        code = kDumpFailed;
    // Without a window a newcomer would see nothing at all: say what the run did.
    if (effective_.headless) std::printf("survival-arcade: %s\n", summary_->line(unstored_.empty()).c_str());
    return code;
}

int runGame(const Options& options) {
    int code = 0;
    std::string unstored;
    {
        GameRun run(options);
        if (const auto failed = run.start()) return *failed;
        while (run.step()) {
        }
        code = run.finish();
        unstored = run.unstored();
    }
    // After the engine is gone, so nothing is logged below it.
    std::fflush(stdout);
    if (!unstored.empty())
        std::fprintf(stderr, "survival-arcade: this run's progress was NOT stored: %s\n", unstored.c_str());
    return code;
}

}  // namespace app
