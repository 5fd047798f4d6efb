#include "tests/e2e/arcade_window_run.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/build_list.h"
#include "tests/e2e/arcade_autoplay_run.h"

namespace test {

namespace {

// The frame time of both runs, as the command line takes it; the twin steps by exactly the value the window
// run reads from it, so that a game whose play depends on every step (agents, balls) stays in step.
constexpr const char* kFrameTimeArgument = "0.0166667";
constexpr int kWindowRunSeconds = 400;

}  // namespace

void ArcadeWindowTest::SetUp() {
    std::string why;
    display_ = VirtualDisplay::start(why);
    if (!display_ && !std::getenv("DISPLAY")) GTEST_SKIP() << "no display to open a window on: " << why;

    HarnessOptions options;
    options.buildList = true;
    options.frameTime = std::stod(kFrameTimeArgument);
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
        "--fixed-dt", kFrameTimeArgument};
    for (const Screenshot& shot : shots) {
        args.insert(args.end(), {"--screenshot", std::to_string(shot.frame) + ":" + shot.file.string()});
        lastShot = std::max(lastShot, shot.frame);
    }
    if (run.offline) args.push_back("--offline");
    args.insert(args.end(), {"--frames", std::to_string(lastShot + 1), "--data-dir",
                             (folder / "data").string(), "--dump-state", dump.string()});
    // A window run draws every frame on the software rasteriser: on a busy machine it takes minutes.
    return RunForStateDump(args, dump, state, kWindowRunSeconds);
}

void KeepScreenshots(const char* variable, const std::vector<Screenshot>& shots) {
    const char* keep = std::getenv(variable);
    if (!keep) return;
    for (const Screenshot& shot : shots)
        std::filesystem::copy_file(shot.file, std::filesystem::path(keep) / shot.file.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace test
