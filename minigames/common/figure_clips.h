#pragma once
// The procedural clips of the human figure (see figure.h), by state name: "Idle", "Idle1", "Idle2",
// "Idle3", "Walk", "Run", "Win", "Victory", "Cheer", "Dance", "Lose", "Jump", "Fall", "Dead", "SweepFall",
// "Attack", "Pull", and "Bite" (arms and head only, for an upper layer).
//
// Angles follow the figure's joints: a positive turn about x swings a hanging limb backward and tips the
// spine and head forward; a positive turn about z swings a hanging limb toward +x (the figure's right).
// Offsets are in metres of a figure 1.8 m tall (the figure scales its joints, so the clips fit any height).
#include <string_view>
#include <vector>

#include "platform/anim/clip.h"

namespace minigames {

// The clip of that name; an empty clip (logged) for a name not in the list above.
engine::Clip figureClip(std::string_view name);
// Every name figureClip knows.
const std::vector<std::string_view>& figureClipNames();

}  // namespace minigames
