/*
 * Takes a snapshot of the shell's counters for one event; absent sources leave the defaults in
 * place.
 */
#include "services/tracking_context.h"

#include "shell/flow/main_game_controller.h"
#include "shell/progress/data_manager.h"

TrackingContext TrackingContext::Current() {
    TrackingContext context;
    if (DataManager::Instance) context.sessionStart = DataManager::Instance->SessionStart;
    // The session counter is already filled by now, so it survives a missing shell, while the
    // total of plays stays 0.
    if (!MainGameController::Instance) return context;
    context.hasShell = true;
    if (DataManager::Instance) context.totalPlays = DataManager::Instance->GetTotalPlayMiniGame();
    if (const GamePlayData* record = MainGameController::Instance->GetCurGamePlayData()) {
        context.sceneName = record->SceneName;
        context.win = record->Win;
        context.lose = record->Lose;
    }
    return context;
}
