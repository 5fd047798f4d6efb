#pragma once
// The game's log. Lines go to standard error (and to a file when one is set), through the engine's
// logging backend. Game code passes finished strings; prefixes such as "[TRK]" are part of the text.
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Trace, Debug, Info, Warn, Error, Off };

// Sets the lowest level that is written. Called once at start from the command line.
void setLevel(Level level);
Level level();
// Parses "trace", "debug", "info", "warn", "error", "off"; false when unknown.
bool parseLevel(std::string_view text, Level& out);
// Also writes every line to this file (appending). Empty path stops writing to a file.
void setFile(const std::string& path);

void trace(std::string_view message);
void debug(std::string_view message);
void info(std::string_view message);
void warn(std::string_view message);
void error(std::string_view message);

// True the first time `key` comes up under the current engine, so a fault met every frame is logged once
// per run (and again in the next engine); true every time when no engine runs.
bool firstOccurrence(std::string_view key);

}  // namespace engine::log
