#pragma once
// One run of the game: makes the engine from the options, starts the first scene, runs frames until the run's
// bound, a quit, a closed window or SIGINT/SIGTERM, then writes the state dump. Settings are flushed at exit.
#include "app/options.h"

namespace app {

int runGame(const Options& options);

}  // namespace app
