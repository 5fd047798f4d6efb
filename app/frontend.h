#pragma once
// What a run needs from the outside world beyond the engine's null backends: a window with its events,
// a renderer and a sound device. A headless run has none.
#include <memory>

#include "app/options.h"

namespace engine {
class Engine;
}

namespace app {

class Frontend {
  public:
    virtual ~Frontend() = default;
    // Before each frame: feeds window events (pointer, keys, focus, minimise) to the engine's input.
    // False when the window was closed.
    virtual bool pumpEvents(engine::Engine& engine) = 0;
    // After each frame: shows it (and captures screenshots that are due).
    virtual void endFrame(engine::Engine& engine) = 0;
};

// Adds the engine systems of a run (renderer, audio, physics...): real backends for a windowed run, null ones
// headless. Returns the window frontend, or null when the run is headless (asked or forced by no display).
std::unique_ptr<Frontend> makeFrontend(const Options& options, engine::Engine& engine);

}  // namespace app
