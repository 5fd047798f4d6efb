#pragma once
// One run of the game: makes the engine from the options, starts the first scene, runs frames until the run's
// bound, a quit, a closed window or SIGINT/SIGTERM, then writes the state dump. Settings are flushed at exit.
// The data folder is held for the run: a second copy on it is turned away.
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"

namespace engine {
class Engine;
class FolderLock;
}  // namespace engine

namespace app {

// The exit codes of a run.
inline constexpr int kDumpFailed = 1;   // the state dump could not be written (the progress was stored)
inline constexpr int kBadInput = 2;     // a wrong option or an input file that cannot be read
inline constexpr int kNotStored = 3;    // the run's progress could not be stored; the last line says what
inline constexpr int kFolderInUse = 4;  // another copy of the game is using the data folder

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
    // What could not be stored when finish() failed to store the progress ("" when it was stored).
    const std::string& unstored() const { return unstored_; }

    engine::Engine& engine() { return *engine_; }
    // Without a picture: asked for, or no screen to draw on (known once started).
    bool headless() const { return effective_.headless; }

  private:
    Options options_;
    Options effective_;
    std::ofstream record_;
    std::unique_ptr<engine::FolderLock> folderLock_;  // declared before the engine: held past its last flush
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<Frontend> frontend_;
    std::unique_ptr<RunSummary> summary_;
    std::string unstored_;
};

int runGame(const Options& options);

}  // namespace app
