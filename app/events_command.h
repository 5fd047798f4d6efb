#pragma once
// `survival-arcade events [--tail N] [--summary] [--data-dir DIR]`: prints the events the local analytics and
// attribution services recorded in the player's data folder (time, service, name, parameters), or how many
// there are of each name.
namespace app {

// `argv[0]` is "events". Returns the exit code: 0, 1 when the events file cannot be read, 2 on a wrong
// option.
int runEventsCommand(int argc, char** argv);

}  // namespace app
