// Survival Arcade: the game executable.
#include <string_view>

#include "app/events_command.h"
#include "app/game_run.h"
#include "app/options.h"

int main(int argc, char** argv) {
    // A subcommand comes before the game's own options.
    if (argc > 1 && std::string_view(argv[1]) == "events") return app::runEventsCommand(argc - 1, argv + 1);
    int exitCode = 0;
    auto options = app::parseOptions(argc, argv, exitCode);
    if (!options) return exitCode;
    return app::runGame(*options);
}
