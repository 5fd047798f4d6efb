#pragma once
// Which level of an arcade game is played: the number of levels of it won so far, from the shell's progress
// record of the scene.

namespace arcade {

// Names `sceneName` the shell's current scene (so the level's result is recorded under it) and returns the
// wins of its record. Without a shell, without a record, or for a negative (damaged) count it returns 0,
// with a log line that starts with `gameName`.
int ReadLevel(const char* sceneName, const char* gameName);
// The same for a game that leaves the shell's current scene as the menu set it (its result is recorded under
// the scene chosen there).
int ReadCurrentLevel(const char* gameName);

}  // namespace arcade
