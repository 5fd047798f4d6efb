/*
 * Plays one game twice, as a headless twin inside the test process and as the real executable in a
 * window, and lines up their frames. SetUp finds a display and begins the twin; a test then steps
 * the twin and notes frames and positions. ExeFrameWhen finds when the executable reaches a state
 * the twin has shown, Shifted applies that offset to twin frames, and RunInWindow takes the
 * screenshots there. The twin only steps forward, so what a test needs from it must be read in
 * order of play.
 */
#include "tests/e2e/arcade_window_run.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/build_list.h"
#include "tests/e2e/arcade_autoplay_run.h"

namespace test {

namespace {

// The frame time of both runs, as the command line takes it; the twin steps by exactly the value the window
// run reads from it, so that a game whose play depends on every step (agents, balls) stays in step.
std::string FrameTimeArgument(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7f", seconds);  // 1/60 gives "0.0166667"
    return text;
}
constexpr int kWindowRunSeconds = 400;

}  // namespace

void ArcadeWindowTest::SetUp() {
    std::string why;
    display_ = VirtualDisplay::start(why);
    // A display already named by DISPLAY will do when no private one starts. With neither, the
    // skip returns here and the twin is never made.
    if (!display_ && !std::getenv("DISPLAY")) GTEST_SKIP() << "no display to open a window on: " << why;

    HarnessOptions options;
    options.buildList = true;
    options.frameTime = std::stod(FrameTimeArgument(run_.frameTime));
    options.seed = run_.seed;
    options.autoplay = run_.autoplay;
    options.offline = run_.offline;
    twin_ = std::make_unique<Harness>(options);
    twin_->engine().setScreenSize(run_.width, run_.height);
    ASSERT_TRUE(app::beginRun(twin_->engine(), run_.scene)) << run_.scene << " did not begin";
}

::testing::AssertionResult RunInWindow(const WindowRun& run, const std::vector<Screenshot>& shots,
                                       const std::filesystem::path& folder, nlohmann::json& state) {
    const auto dump = folder / "s.json";
    uint64_t lastShot = 0;
    std::vector<std::string> args = {
        "--scene",    run.scene,
        "--autoplay", run.autoplay,
        "--seed",     std::to_string(run.seed),
        "--window",   std::to_string(run.width) + "x" + std::to_string(run.height),
        "--fixed-dt", FrameTimeArgument(run.frameTime)};
    for (const Screenshot& shot : shots) {
        args.insert(args.end(), {"--screenshot", std::to_string(shot.frame) + ":" + shot.file.string()});
        lastShot = std::max(lastShot, shot.frame);
    }
    if (run.offline) args.push_back("--offline");
    // Shots at frames 503 and 200 give --frames 504: one past the largest, whatever the order of
    // the list.
    args.insert(args.end(), {"--frames", std::to_string(lastShot + 1), "--data-dir",
                             (folder / "data").string(), "--dump-state", dump.string()});
    // A window run draws every frame on the software rasteriser: on a busy machine it takes minutes.
    return RunForStateDump(args, dump, state, kWindowRunSeconds);
}

uint64_t FrameWhen(Harness& h, const std::function<bool()>& done, double seconds) {
    return h.stepUntil(done, seconds) ? h.engine().clock().frameCount : 0;
}

void StepToFrame(Harness& h, uint64_t frame) {
    while (h.engine().clock().frameCount < frame) h.step();
}

uint64_t ExeFrameWhen(const WindowRun& run, uint64_t twinFrame,
                      const std::function<bool(const nlohmann::json&)>& reached) {
    // Each probe plays from the start in a fresh data folder, so it never sees settings stored by
    // another probe.
    auto at = [&](uint64_t frame) {
        TempDir dir;
        nlohmann::json dump;
        const auto file = dir.path() / "s.json";
        const bool ran =
            RunForStateDump({"--headless", "--scene", run.scene, "--autoplay", run.autoplay, "--seed",
                             std::to_string(run.seed), "--window",
                             std::to_string(run.width) + "x" + std::to_string(run.height), "--fixed-dt",
                             FrameTimeArgument(run.frameTime), "--frames", std::to_string(frame),
                             "--data-dir", (dir.path() / "data").string(), "--dump-state", file.string()},
                            file, dump);
        return ran && reached(dump);
    };
    // Halves the range between a frame taken as too early and one taken as late enough; neither
    // end is run. For twinFrame 300 the range is 210 to 390 and the first probe is 300. `reached`
    // must stay true once it is true, or the halving goes astray. Up to twinFrame 90 low is 1, as
    // the unsigned subtraction would give 0 or wrap.
    uint64_t low = twinFrame > 90 ? twinFrame - 90 : 1, high = twinFrame + 90;
    while (high - low > 1) {
        const uint64_t mid = (low + high) / 2;
        (at(mid) ? high : low) = mid;
    }
    return high;
}

uint64_t Shifted(uint64_t twinFrame, uint64_t exeFrame, uint64_t twinFrameOfSame, int64_t frames) {
    // Signed, because the executable may be the earlier one: twin frame 500 becomes 497 when the
    // shared moment is 297 against 300, and 503 when it is 303.
    const int64_t late = static_cast<int64_t>(exeFrame) - static_cast<int64_t>(twinFrameOfSame);
    return static_cast<uint64_t>(static_cast<int64_t>(twinFrame) + late + frames);
}

void KeepScreenshots(const char* variable, const std::vector<Screenshot>& shots) {
    const char* keep = std::getenv(variable);
    if (!keep) return;
    // The folder must exist already: copy_file makes no folders and throws when it fails.
    for (const Screenshot& shot : shots)
        std::filesystem::copy_file(shot.file, std::filesystem::path(keep) / shot.file.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace test
