#pragma once
// How this run was started, for the game: the app fills them from its command line before the first frame,
// a test sets them on its engine. Kept per engine, so a fresh engine reads as a plain run.
#include <string>

namespace engine {
class Engine;
}

namespace shell {

struct RunOptions {
    std::string autoplay;     // "", "win", "lose" or "random" (--autoplay)
    std::string directScene;  // the scene the run entered directly (--scene), else empty
    std::string language;     // "zh" or "en" for this run (--lang), else empty: the stored or device language
};

// The run options of `engine`, to fill or read.
RunOptions& RunOptionsOf(engine::Engine& engine);
// Those of the current engine; a plain run's when no engine runs.
RunOptions CurrentRunOptions();

}  // namespace shell
