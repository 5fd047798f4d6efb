/*
 * Keeps the run options in each engine's local storage.
 */
#include "shell/flow/run_options.h"

#include "platform/core/engine.h"

namespace shell {

RunOptions& RunOptionsOf(engine::Engine& engine) {
    return engine.local<RunOptions>();
}

// Returns a copy; to change the options, go through RunOptionsOf.
RunOptions CurrentRunOptions() {
    engine::Engine* engine = engine::Engine::currentOrNull();
    return engine ? RunOptionsOf(*engine) : RunOptions{};
}

}  // namespace shell
