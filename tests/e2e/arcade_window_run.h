#pragma once
// An arcade mini-game's bot (the win bot unless a run says otherwise) played in a window, and its headless
// twin: the twin plays the same flow on the same seed, frame time and screen size, so where something is in
// the twin is where it is on the window run's screenshots.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/harness.h"
#include "tests/support/virtual_display.h"

namespace test {

struct WindowRun {
    const char* scene = "";
    uint64_t seed = 1;
    int width = 540;
    int height = 960;
    const char* autoplay = "win";   // the bot that plays the window run and its twin
    bool offline = false;           // no advertisements (they hold game time while they show)
    double frameTime = 1.0 / 60.0;  // seconds a frame, of both runs (as the command line writes it)
};

struct Screenshot {
    uint64_t frame = 0;
    std::filesystem::path file;
};

// A test of an arcade game in a window: a private display (the test is skipped when there is none) and the
// headless twin, with the scene entered the way --scene enters it.
class ArcadeWindowTest : public ::testing::Test {
  protected:
    explicit ArcadeWindowTest(WindowRun run) : run_(run) {}
    void SetUp() override;

    const WindowRun& run() const { return run_; }
    Harness& twin() { return *twin_; }

  private:
    WindowRun run_;
    std::unique_ptr<VirtualDisplay> display_;
    std::unique_ptr<Harness> twin_;
};

// The window run up to the frame after the last screenshot, its data in `folder`; `state` is its state dump.
::testing::AssertionResult RunInWindow(const WindowRun& run, const std::vector<Screenshot>& shots,
                                       const std::filesystem::path& folder, nlohmann::json& state);

// The frame at which `done` first holds in the twin (0 when it never does within `seconds`).
uint64_t FrameWhen(Harness& h, const std::function<bool()>& done, double seconds);
void StepToFrame(Harness& h, uint64_t frame);

// The executable and its twin do not start the level on the same frame, and the window run keeps to the
// executable's headless run within a few frames only. The first frame at which the executable, run headless
// with the window run's options, shows `reached` in its state dump: searched for within 90 frames of the
// twin's frame of it.
uint64_t ExeFrameWhen(const WindowRun& run, uint64_t twinFrame,
                      const std::function<bool(const nlohmann::json&)>& reached);
// The twin's frame `twinFrame` moved to the executable's timeline, `frames` further on.
uint64_t Shifted(uint64_t twinFrame, uint64_t exeFrame, uint64_t twinFrameOfSame, int64_t frames = 0);

// Copies the screenshots into the folder named by the environment variable `variable`, when it is set.
void KeepScreenshots(const char* variable, const std::vector<Screenshot>& shots);

}  // namespace test
