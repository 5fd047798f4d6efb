#pragma once
// The --dump-state document: frame, game time, loaded scenes, every stored setting with its kind, and a
// "controllers" map of each live behaviour that reports a state key.
#include <string>

namespace engine {
class Engine;
}

namespace app {

std::string stateDumpJson(engine::Engine& engine);
// Writes the dump; false (with a log line) when the file cannot be written.
bool writeStateDump(engine::Engine& engine, const std::string& path);

}  // namespace app
