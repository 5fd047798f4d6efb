/*
 * Turns the shell's progress record into the number of the level to play. Both entry points find
 * the running shell first, then read the win count of its current scene. Whatever is missing on
 * the way ends in level 0 and a log line, so a scene can also run on its own.
 */
#include "minigames/arcade/common/level_record.h"

#include <string>

#include "platform/core/log.h"
#include "shell/flow/main_game_controller.h"

namespace arcade {

namespace {

int WinsOfCurrentRecord(const MainGameController& shell, const std::string& game) {
    const GamePlayData* record = shell.GetCurGamePlayData();
    if (!record) {
        engine::log::warn(game + ": no progress record for '" + shell.CurScene + "'; playing level 0");
        return 0;
    }
    // Keeps the result at 0 or more for callers.
    if (record->Win < 0) {
        engine::log::warn(game + ": the stored win count " + std::to_string(record->Win) +
                          " is negative; playing level 0");
        return 0;
    }
    return record->Win;
}

MainGameController* ShellFor(const std::string& game) {
    MainGameController* shell = MainGameController::Instance.get();
    if (!shell) engine::log::info(game + ": no shell is running; playing level 0");
    return shell;
}

}  // namespace

int ReadLevel(const char* sceneName, const char* gameName) {
    MainGameController* shell = ShellFor(gameName);
    if (!shell) return 0;
    // Set before the read, since the record looked up is that of the current scene.
    shell->CurScene = sceneName;
    return WinsOfCurrentRecord(*shell, gameName);
}

int ReadCurrentLevel(const char* gameName) {
    MainGameController* shell = ShellFor(gameName);
    return shell ? WinsOfCurrentRecord(*shell, gameName) : 0;
}

}  // namespace arcade
