#include "shell/overlay/delay_menu.h"

#include "platform/core/game_object.h"
#include "shell/flow/game_play_controller.h"
#include "shell/flow/main_game_controller.h"
#include "shell/interface/widgets.h"
#include "shell/progress/data_manager.h"

void DelayMenu::onEnable() {
    const GamePlayController* game = GamePlayController::Instance.get();
    if (IsLose && game && !game->HaveRevive) {
        ShowAll(true);
        return;
    }
    if (MainGameController::Instance && DataManager::Instance &&
        DataManager::Instance->TotalRewardedAds <= kMaxAdsForDelay) {
        ShowAll(false);
        holding_ = true;
        // Runs on this object: hiding the panel before the end abandons the wait (see onDisable).
        startSequence(ShowLater());
    }
}

void DelayMenu::onDisable() {
    // A panel hidden during its hold gives its controls back: a later panel that leaves them as they are
    // (after many paid advertisements) must still be able to show them.
    if (holding_) ShowAll(true);
    holding_ = false;
}

engine::Sequence DelayMenu::ShowLater() {
    co_await engine::WaitSeconds(kDelaySeconds);
    holding_ = false;
    ShowAll(true);
}

void DelayMenu::ShowAll(bool shown) {
    for (const auto& object : ListObjDelay) ui::SetShown(object, shown);
}
