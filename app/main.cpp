// Survival Arcade: the game executable.
#include "app/game_run.h"
#include "app/options.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = app::parseOptions(argc, argv, exitCode);
    if (!options) return exitCode;
    return app::runGame(*options);
}
