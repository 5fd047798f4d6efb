/*
 * Runs one headless engine for a test and moves it forward only when a step is asked for, so game
 * time depends on frames and not on the wall clock. The input helpers inject an event and then
 * step, because an event has its effect only while frames run. Lookups walk the loaded scenes and
 * then the kept-alive one. The process helpers work apart from the engine: they fork a program,
 * let it write its output to files in a temporary folder and read them back once it has ended.
 */
#include "tests/support/harness.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "app/build_list.h"
#include "platform/core/input.h"
#include "platform/core/utf8.h"
#include "shell/flow/run_options.h"

namespace test {

// A name already taken makes create_directory return false and another random name is tried, so
// two tests never share a folder. Other errors, such as a missing parent folder, throw at once.
TempDir::TempDir() {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("survival-arcade-test-" + std::to_string(rd()) + std::to_string(getpid()));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

// Gives the owner's rights back first, since a folder that a test made read-only would refuse to
// have its entries deleted. The error codes keep both calls from throwing out of a destructor.
TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ec);
    std::filesystem::remove_all(path_, ec);
}

Harness::Harness(HarnessOptions options) {
    if (options.dataDir.empty()) {
        temp_ = std::make_unique<TempDir>();
        dataDir_ = temp_->path();
    } else {
        // A folder given by the caller leaves temp_ null, so it outlives this harness and a later
        // one can open it again.
        dataDir_ = options.dataDir;
    }
    engine::EngineConfig config;
    config.headless = true;
    config.fixedFrameTime = options.frameTime;
    config.seed = options.seed;
    config.dataDir = dataDir_;
    config.offline = options.offline;
    engine_ = std::make_unique<engine::Engine>(config);
    // The run options are reached through the engine, so they can be set only once it exists.
    shell::RunOptionsOf(*engine_).autoplay = options.autoplay;
    if (options.buildList) app::registerBuildList(engine_->scenes().registry());
}

Harness::~Harness() {
    // The engine must be gone before temp_ removes the data folder it works in.
    engine_.reset();
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->frame();
}

// The 1e-9 absorbs rounding in the summed frame times: sixty frames of 1/60 may add up to slightly
// less than 1, and stepSeconds(1) would then run one frame too many. Zero or negative seconds run
// no frame.
void Harness::stepSeconds(double seconds) {
    // The run's time, which goes on while the game is in the background.
    const double end = engine_->clock().runTime + seconds - 1e-9;
    while (engine_->clock().runTime < end) engine_->frame();
}

// The predicate is asked before the first frame and once more after the last one, so a condition
// met exactly at the limit still counts. With `maxSeconds` 0 it is asked once and no frame runs.
bool Harness::stepUntil(const std::function<bool()>& predicate, double maxSeconds) {
    const double end = engine_->clock().runTime + maxSeconds;
    while (!predicate()) {
        if (engine_->clock().runTime >= end) return false;
        engine_->frame();
    }
    return true;
}

void Harness::tap(engine::Vec2 canvas) {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::Tap;
    e.position = canvas;
    engine_->input().inject(e);
    // One frame for the press and one for the release, so the tap is complete when this returns.
    step(2);
}

int Harness::tapObject(const std::string& objectName) {
    // The engine keeps a running count of misses, so the result is the difference across this tap;
    // it has to be read after the frames have run.
    const int missed = engine_->input().missedTargets();
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::Tap;
    e.object = objectName;
    engine_->input().inject(e);
    step(2);
    return engine_->input().missedTargets() - missed;
}

void Harness::tap(const std::string& objectName) {
    if (tapObject(objectName) != 0)
        ADD_FAILURE() << "tap: there is no '" << engine::text::displayField(objectName)
                      << "' on screen to tap";
}

void Harness::tapMissing(const std::string& objectName) {
    if (tapObject(objectName) == 0)
        ADD_FAILURE() << "tap: '" << engine::text::displayField(objectName)
                      << "' was on screen and took the tap";
}

// Two frames more than the hold itself leave room for the press and the release: 0.5 s at 1/60 s a
// frame steps about 0.533 s.
void Harness::hold(engine::Vec2 canvas, double seconds) {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::Hold;
    e.position = canvas;
    e.duration = seconds;
    engine_->input().inject(e);
    stepSeconds(seconds + 2 * engine_->config().fixedFrameTime);
}

namespace {

engine::InputEvent PointerAt(engine::InputEvent::Type type, engine::Vec2 canvas) {
    engine::InputEvent e;
    e.type = type;
    e.position = canvas;
    return e;
}

}  // namespace

// The press gets a frame of its own, then each move gets one, so the game sees every point on the
// way. With 4 frames the pointer stands at 1/4, 1/2, 3/4 and the end, over 5 engine frames. With 0
// it is only pressed at `from`.
void Harness::drag(engine::Vec2 from, engine::Vec2 to, int frames) {
    engine_->input().inject(PointerAt(engine::InputEvent::Type::Down, from));
    step();
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(std::max(frames, 1));
        engine_->input().inject(PointerAt(engine::InputEvent::Type::Move, from + (to - from) * t));
        step();
    }
}

void Harness::release(engine::Vec2 at) {
    engine_->input().inject(PointerAt(engine::InputEvent::Type::Up, at));
    step();
}

void Harness::joystick(float h, float v) {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::Joystick;
    e.axes = {h, v};
    engine_->input().inject(e);
    step(1);
}

std::vector<engine::GameObject*> Harness::roots() const {
    std::vector<engine::GameObject*> out;
    // `auto` makes a copy, so adding the kept-alive scene does not change the engine's own list.
    auto scenes = engine_->scenes().loadedScenes();
    scenes.push_back(&engine_->scenes().keepAliveScene());
    for (engine::Scene* s : scenes)
        for (engine::GameObject* r : s->rootObjects()) out.push_back(r);
    return out;
}

engine::GameObject* Harness::findObject(const std::string& pathOrName) const {
    auto scenes = engine_->scenes().loadedScenes();
    scenes.push_back(&engine_->scenes().keepAliveScene());
    // Paths are tried in every scene before names are, so an exact path in a later scene wins over
    // a mere name match in an earlier one.
    for (engine::Scene* s : scenes)
        if (auto* g = s->find(pathOrName)) return g;
    for (engine::Scene* s : scenes)
        if (auto* g = s->findByName(pathOrName)) return g;
    return nullptr;
}

ExeResult runGameExe(const std::vector<std::string>& args, int timeoutSeconds) {
    return runProgram(SURVIVAL_ARCADE_EXE, args, timeoutSeconds);
}

// Output goes to files and not pipes, so a program that prints a lot cannot block on a full pipe
// while the parent waits for it to end.
ExeResult runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                     int timeoutSeconds, const std::filesystem::path& workingDir) {
    TempDir io;
    const auto outPath = io.path() / "out.txt";
    const auto errPath = io.path() / "err.txt";
    ExeResult result;
    const pid_t pid = fork();
    if (pid == 0) {
        FILE* out = std::freopen(outPath.c_str(), "w", stdout);
        FILE* err = std::freopen(errPath.c_str(), "w", stderr);
        (void)out;
        (void)err;
        // Comes before the exec, so a relative `program` with a '/' in it is looked up from
        // `workingDir`. Exit code 126 tells a failed change of folder from 127, a program that
        // could not be started.
        if (!workingDir.empty() && chdir(workingDir.c_str()) != 0) _exit(126);
        // The game picks its language from the desktop's: a run under test speaks the default (Chinese)
        // whatever language the machine running the tests is set to.
        setenv("LC_ALL", "C.UTF-8", 1);
        // A build under the sanitizers runs the game several times slower: the bound grows with it.
        alarm(static_cast<unsigned>(timeoutSeconds * SURVIVAL_ARCADE_TEST_TIME_SCALE));
        // execvp wants writable, null-terminated strings. The pointers lead into `exe` and
        // `copies`, which must not change after they are taken.
        std::vector<char*> argv;
        std::string exe = program.string();
        argv.push_back(exe.data());
        std::vector<std::string> copies = args;
        for (auto& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(exe.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal reports 128 plus its number, as shells do: the alarm's SIGALRM
    // (14) gives 142, which is how a timeout shows.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    return result;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A limit of 0 means no limit. With a limit of 3, a run of 20 seeds plays 3 and a run of 2 still
// plays 2.
int SeedsToPlay(int seeds) {
    constexpr int limit = SURVIVAL_ARCADE_TEST_SEED_LIMIT;
    return limit > 0 && limit < seeds ? limit : seeds;
}

}  // namespace test
