/*
 * Keeps the single result of a loaded level and passes it on, first to the progress store and then
 * to the overlay. The state moves from Open to Won or Lost, and Revive takes Lost back to Open. A
 * win decided early is held in winDecided_ until WinGame reports it or SettleDecidedWin records it
 * when the player leaves.
 */
#include "shell/flow/game_play_controller.h"

#include <string>

#include "platform/core/log.h"
#include "shell/flow/main_game_controller.h"
#include "shell/flow/shell_links.h"
#include "shell/progress/data_manager.h"

engine::InstanceRef<GamePlayController> GamePlayController::Instance;

void GamePlayController::onCreate() {
    // Taken over without a check, so the controller created last is the current one.
    Instance = this;
}

// One result per loaded level: after a win nothing more is recorded; after a loss nothing more until
// Revive() opens the level again.
void GamePlayController::WinGame() {
    if (result_ != LevelResult::Open) return IgnoreResult("WinGame");
    RecordWin();
    links::OverlayWinGame();
}

void GamePlayController::DecideWin() {
    if (result_ == LevelResult::Open) winDecided_ = true;
}

bool GamePlayController::SettleDecidedWin() {
    // After WinGame the result is Won, so the call from onDestroy cannot pay the same win twice.
    if (!winDecided_ || result_ != LevelResult::Open) return false;
    engine::log::info("GamePlayController: '" + name() +
                      "' left during its win celebration; the win is kept");
    RecordWin();
    return true;
}

void GamePlayController::onDestroy() {
    // Calling it again after an earlier settlement does nothing.
    SettleDecidedWin();
}

void GamePlayController::RecordWin() {
    // The level is closed before the store is called, and also when no store or shell exists to
    // record it.
    result_ = LevelResult::Won;
    winDecided_ = false;
    if (DataManager::Instance && MainGameController::Instance)
        DataManager::Instance->WinSceneName(MainGameController::Instance->CurScene);
}

void GamePlayController::LoseGame() {
    if (result_ != LevelResult::Open) return IgnoreResult("LoseGame");
    result_ = LevelResult::Lost;
    // Recorded before the overlay opens, so whatever the failure panel triggers already sees the
    // counted loss.
    if (DataManager::Instance && MainGameController::Instance)
        DataManager::Instance->LoseSceneName(MainGameController::Instance->CurScene);
    links::OverlayLoseGame();
}

void GamePlayController::Revive() {
    if (result_ == LevelResult::Lost) {
        result_ = LevelResult::Open;
        // A win decided before the loss is cancelled here. Otherwise reopening the level would
        // make it valid again, and leaving would record it.
        winDecided_ = false;
        ignoredLogged_ = false;
    } else {
        engine::log::warn("GamePlayController: Revive on '" + name() + "' without a loss to revive from");
    }
    // Runs even without a loss, after the warning, so the overlay is told in both cases.
    links::OverlayRevive();
}

// One warning per closed result: Revive clears the flag, so a call ignored after the next result
// is logged again.
void GamePlayController::IgnoreResult(const char* operation) {
    if (ignoredLogged_) return;
    ignoredLogged_ = true;
    const char* state = result_ == LevelResult::Won ? "won" : "lost";
    engine::log::warn(std::string("GamePlayController: ") + operation + " on '" + name() +
                      "' ignored: the level is already " + state + " (later calls are ignored silently)");
}
