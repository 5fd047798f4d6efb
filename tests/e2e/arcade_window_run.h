#pragma once
// An arcade mini-game's win bot played in a window, and its headless twin: the twin plays the same flow on
// the same seed, frame time and screen size, so where something is in the twin is where it is on the
// window run's screenshots.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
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
    const char* autoplay = "win";  // the bot that plays the window run and its twin
    bool offline = false;          // no advertisements (they hold game time while they show)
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

// Copies the screenshots into the folder named by the environment variable `variable`, when it is set.
void KeepScreenshots(const char* variable, const std::vector<Screenshot>& shots);

}  // namespace test
