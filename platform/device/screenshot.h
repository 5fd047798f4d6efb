#pragma once
// Screen capture to a PNG file (the developer's screenshot aid and --screenshot).
#include <string>

namespace engine {

// Captures the last rendered frame to `path` as PNG. `superSize` above 1 renders the frame again at that
// many times the screen size (at most 8). False, with a log line, when the run has no screen (headless) or
// the file cannot be written.
bool captureScreenshot(const std::string& path, int superSize = 1);

}  // namespace engine
