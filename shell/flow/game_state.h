#pragma once
// The shell's state: the main menu, or a mini-game being played.
enum class GameState : int {
    MainMenu = 0,
    Ingame = 1,
};

// "MainMenu" or "Ingame" (the number as text for any other value).
const char* GameStateName(GameState state);
