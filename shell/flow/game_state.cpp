/*
 * Maps each GameState to fixed text for state reports; other values give "?".
 */
#include "shell/flow/game_state.h"

const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::MainMenu:
            return "MainMenu";
        case GameState::Ingame:
            return "Ingame";
    }
    return "?";
}
