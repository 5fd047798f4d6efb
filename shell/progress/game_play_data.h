#pragma once
// The progress record of one scene of the build: the level number of a mini-game is `Win` + 1.
#include <string>

struct GamePlayData {
    std::string SceneName;    // the scene; the key of the record
    int Win = 0;              // levels won so far
    int Lose = 0;             // levels lost so far
    bool IsUnlocked = false;  // the mini-game has been unlocked
};
