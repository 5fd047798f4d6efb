#pragma once
// Recorded inputs as JSON lines, one event a line:
//   {"t": 1.25, "type": "tap", "x": 540, "y": 960}
//   {"t": 2.0, "type": "tap", "object": "OnClickNext"}
//   {"t": 3.0, "type": "hold", "x": 540, "y": 300, "d": 0.8}
//   {"t": 4.0, "type": "joystick", "h": 0.5, "v": -1}
//   {"t": 5.0, "type": "key", "key": "F1"}
//   {"t": 6.0, "type": "focus", "value": false}
// `t` is seconds of the run since start (game time, and any time in the background); x/y are canvas units
// (1080 x 1920, origin bottom-left). A focus line with value false sends the game to the background (focus
// lost, then a pause) and one with value true brings it back; a pause line pauses or resumes alone.
#include <string>
#include <vector>

#include "platform/core/input.h"

namespace app {

// Reads a file of events. On a missing file or a malformed line returns false with `error` naming the line.
bool loadInputScript(const std::string& path, std::vector<engine::InputEvent>& out, std::string& error);
// One event as a JSON line (no newline).
std::string inputEventToJson(const engine::InputEvent& event);

}  // namespace app
