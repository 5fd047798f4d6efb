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
        // Runs on this object: hiding the panel before the end abandons it with the controls still hidden.
        startSequence(ShowLater());
    }
}

engine::Sequence DelayMenu::ShowLater() {
    co_await engine::WaitSeconds(kDelaySeconds);
    ShowAll(true);
}

void DelayMenu::ShowAll(bool shown) {
    for (const auto& object : ListObjDelay) ui::SetShown(object, shown);
}
