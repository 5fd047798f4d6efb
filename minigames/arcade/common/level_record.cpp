#include "minigames/arcade/common/level_record.h"

#include <string>

#include "platform/core/log.h"
#include "shell/flow/main_game_controller.h"

namespace arcade {

int ReadLevel(const char* sceneName, const char* gameName) {
    if (MainGameController* shell = MainGameController::Instance.get()) shell->CurScene = sceneName;
    return ReadCurrentLevel(gameName);
}

int ReadCurrentLevel(const char* gameName) {
    const std::string game(gameName);
    MainGameController* shell = MainGameController::Instance.get();
    if (!shell) {
        engine::log::info(game + ": no shell is running; playing level 0");
        return 0;
    }
    const GamePlayData* record = shell->GetCurGamePlayData();
    if (!record) {
        engine::log::warn(game + ": no progress record for '" + shell->CurScene + "'; playing level 0");
        return 0;
    }
    if (record->Win < 0) {
        engine::log::warn(game + ": the stored win count " + std::to_string(record->Win) +
                          " is negative; playing level 0");
        return 0;
    }
    return record->Win;
}

}  // namespace arcade
