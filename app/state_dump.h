#pragma once
// The --dump-state document: frame, game time, the run's time, loaded scenes, every stored setting with its
// kind, a "controllers" map of each live behaviour that reports a state key, and "frame_times": what the
// frames really took (frames of the run, wall seconds, mean, 99th percentile and worst frame in ms) with
// the renderer's counts under "render": the last frame's and the largest over the run ("peak"). Keys
// keep the order they were written in, so every mini-game's section opens with its state, level and clock.
#include <string>

namespace engine {
class Engine;
}

namespace app {

std::string stateDumpJson(engine::Engine& engine);
// Writes the dump; false (with a log line) when the file cannot be written.
bool writeStateDump(engine::Engine& engine, const std::string& path);

}  // namespace app
