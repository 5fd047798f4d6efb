#pragma once
// One run of the game: makes the engine from the options, starts the first scene, runs frames until the run's
// bound, a quit, a closed window or SIGINT/SIGTERM, then writes the state dump. Settings are flushed at exit.
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "app/options.h"

namespace engine {
class Engine;
}

namespace app {

class Frontend;
class RunSummary;

// A run one frame at a time, for a host that owns the loop (the browser's animation frames).
class GameRun {
  public:
    explicit GameRun(const Options& options);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Makes the engine and enters the first scene. The exit code when the run cannot start (a bad input
    // file, an unknown scene), nothing when it is ready for frames.
    std::optional<int> start();
    // One frame: false once the run is over (its bound, a quit, a closed window, a signal).
    bool step();
    // Flushes the settings, writes the state dump; the run's exit code.
    int finish();

    engine::Engine& engine() { return *engine_; }
    // Without a picture: asked for, or no screen to draw on (known once started).
    bool headless() const { return effective_.headless; }

  private:
    Options options_;
    Options effective_;
    std::ofstream record_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<Frontend> frontend_;
    std::unique_ptr<RunSummary> summary_;
};

int runGame(const Options& options);

}  // namespace app
