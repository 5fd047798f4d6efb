#pragma once
// One run of the game: makes the engine from the options, starts the first scene, runs frames until the run's
// bound, a quit, a closed window or SIGINT/SIGTERM, then writes the state dump. Settings are flushed at exit.
// The data folder is held for the run: a second copy on it is turned away.
#include "app/options.h"

namespace app {

// The exit codes of a run.
inline constexpr int kDumpFailed = 1;   // the state dump could not be written (the progress was stored)
inline constexpr int kBadInput = 2;     // a wrong option or an input file that cannot be read
inline constexpr int kNotStored = 3;    // the run's progress could not be stored; the last line says what
inline constexpr int kFolderInUse = 4;  // another copy of the game is using the data folder

int runGame(const Options& options);

}  // namespace app
