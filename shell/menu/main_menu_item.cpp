/*
 * Runs one menu card, from reading its prices and record to paying for or entering its mini-game.
 * Init copies the stored record into gamePlayData, and the tap handlers decide from that copy, so
 * an unlock updates both the store and the copy. Both advertisement handlers end in
 * CallbackRewardedAds, where the type tells an unlock from a trial. After an unlock the card calls
 * refreshUI, which leads back to Init and so to the right overlays.
 */
#include "shell/menu/main_menu_item.h"

#include "platform/core/format.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "shell/flow/main_game_controller.h"
#include "shell/interface/feedback.h"
#include "shell/interface/main_ui.h"
#include "shell/interface/widgets.h"
#include "shell/menu/lock_shade.h"
#include "shell/overlay/in_game_ui.h"
#include "shell/progress/data_manager.h"
#include "shell/sound/sound_manager.h"
#include "shell/text/language.h"

namespace {

std::string Progress(int have, int need) {
    return engine::text::format("{0}/{1}", {have, need});
}

}  // namespace

// Safe to run again on the same card: prices, labels and overlays are set afresh, while
// countUnlockAds is left alone, so advertisements already watched still count after a menu
// refresh.
void MainMenuItem::Init(std::function<void(bool)> refreshAction) {
    if (const auto remote = AnalyticsLink::GetGetRemoteMiniGameInfo(SceneName)) {
        StarUnlock = remote->StarUnlock;
        AdsUnlock = remote->AdsUnlock;
        transform()->setSiblingIndex(remote->SiblingIndex);
    }
    refreshUI = std::move(refreshAction);
    DataManager* store = DataManager::Instance.get();
    const GamePlayData* record = store ? store->GetGamePlayData(SceneName) : nullptr;
    if (!record) {
        engine::log::warn("MainMenuItem: no progress record for '" + SceneName + "'; the card shows level 1");
        // A default record under this scene's name keeps the code below working without a null
        // check; its wins give the level label.
        gamePlayData = GamePlayData{SceneName};
    } else {
        gamePlayData = *record;
    }
    ui::SetText(Win, engine::text::N0(static_cast<long long>(gamePlayData.Win)));
    ui::SetText(Lose, engine::text::N0(static_cast<long long>(gamePlayData.Lose)));
    // The level is one above the wins, so 4 wins show 5; adding 1LL widens the sum before it could
    // overflow an int.
    ui::SetText(Level, engine::text::N0(gamePlayData.Win + 1LL));

    // A card needs both overlays for the lock logic; with either one absent it stops here, before
    // the free unlock and the progress labels.
    if (!ObjLock || !ObjLockAds) return;
    if (gamePlayData.IsUnlocked) {
        ui::SetShown(ObjLock, false);
        ui::SetShown(ObjLockAds, false);
        return;
    }
    // The two prices are independent: a card with both shows both overlays, and paying either one
    // unlocks it.
    ui::SetShown(ObjLock, StarUnlock > 0);
    ui::SetShown(ObjLockAds, AdsUnlock > 0);
    if (StarUnlock <= 0 && AdsUnlock <= 0) {
        // A free game: unlocked for good the first time the menu shows it.
        if (store) store->UnlockedGame(SceneName, 0);
        gamePlayData.IsUnlocked = true;
        return;
    }
    if (StarUnlock > 0 && TxtProcessUnlock)
        ui::SetText(TxtProcessUnlock, Progress(store ? store->Star : 0, StarUnlock));
    ShowAdsProgress();
}

void MainMenuItem::ShowAdsProgress() {
    // A single-advertisement unlock shows no count (nor one left from an earlier price).
    if (TxtProcessUnlockAds)
        ui::SetText(TxtProcessUnlockAds, AdsUnlock > 1 ? Progress(countUnlockAds, AdsUnlock) : "");
}

void MainMenuItem::OnClickMe() {
    SoundManager::PlaySFX(SFXID::UIClick);
    MainGameController* shell = MainGameController::Instance.get();
    if (!shell) {
        engine::log::warn("MainMenuItem: no shell controller to enter '" + SceneName + "'");
        return;
    }
    // Either condition means an entry is already under way, so a quick second tap does not start
    // another.
    if (shell->IsChangingScene() || shell->GameStateVal == GameState::Ingame) {
        engine::log::debug("MainMenuItem: '" + SceneName + "' tapped while a mini-game is being entered");
        return;
    }
    shell->SetMyState(GameState::Ingame, *this);
    InGameUI* overlay = MainUI::Instance ? MainUI::Instance->InGameUI.get() : nullptr;
    if (overlay && overlay->TxtTapToPlay) overlay->TxtTapToPlay->gameObject()->setActive(ShowTapToPlay);
    AttributionLink::TrackingMiniGameStart();
}

void MainMenuItem::OnClickLocked() {
    const DataManager* store = DataManager::Instance.get();
    const auto* shade = gameObject()->getComponent<LockShade>();
    if (!store || !shade || !shade->Shade || gamePlayData.IsUnlocked) return;
    // Widened before subtracting so that extreme values cannot overflow. A price of 5 with 2 stars
    // leaves 3 missing; zero or less means the price is already covered.
    const long long missing = static_cast<long long>(StarUnlock) - store->Star;
    std::string text;
    if (StarUnlock > 0 && missing > 0)
        text = lang::TrCount("menu.need_stars", missing);
    else if (StarUnlock > 0)
        text = lang::Tr("menu.unlock");
    else if (AdsUnlock > 0)
        text = lang::Tr("menu.unlock_ads");
    if (auto* refusal = shade->Shade->getComponent<Refusal>()) refusal->Play(text);
}

void MainMenuItem::OnClickUnlock() {
    SoundManager::PlaySFX(SFXID::UIClick);
    DataManager* store = DataManager::Instance.get();
    if (!store) return;
    if (gamePlayData.IsUnlocked) {
        // Paying a second time would take stars for nothing.
        engine::log::debug("MainMenuItem: '" + SceneName + "' is already unlocked");
        return;
    }
    // Owning exactly the price is enough: 5 stars pay a price of 5, 4 do not.
    if (store->Star < StarUnlock) {
        OnClickLocked();
        if (refreshUI) refreshUI(true);  // the medal popup, so the player can earn stars
        return;
    }
    ui::SetShown(ObjLock, false);
    store->UnlockedGame(SceneName, StarUnlock);
    // The copy must be marked too, since the check above reads it and not the store.
    gamePlayData.IsUnlocked = true;
    if (refreshUI) refreshUI(false);
}

void MainMenuItem::OnClickUnlockAds() {
    SoundManager::PlaySFX(SFXID::UIClick);
    AdsLink::ShowRewardedAdsTo(RewardedAdsType::RV_UnlockGame, *this);
}

void MainMenuItem::OnClickTrial() {
    SoundManager::PlaySFX(SFXID::UIClick);
    AdsLink::ShowRewardedAdsTo(RewardedAdsType::RV_TrialGame, *this);
}

// An advertisement that failed or was abandoned changes nothing, neither the count nor the game
// state.
void MainMenuItem::CallbackRewardedAds(RewardedAdsType type, bool result) {
    if (!result) return;
    if (type == RewardedAdsType::RV_UnlockGame) {
        countUnlockAds += 1;
        // With a price of 3, the first two advertisements just move the label to 1/3 and 2/3, and
        // the third unlocks. The star cost passed to the store is 0 because the advertisements
        // were the payment.
        if (countUnlockAds >= AdsUnlock) {
            if (DataManager* store = DataManager::Instance.get()) store->UnlockedGame(SceneName, 0);
            gamePlayData.IsUnlocked = true;
            if (refreshUI) refreshUI(false);
        }
        ShowAdsProgress();
    } else if (type == RewardedAdsType::RV_TrialGame) {
        // Played once without being unlocked.
        if (MainGameController* shell = MainGameController::Instance.get())
            shell->SetMyState(GameState::Ingame, *this);
    }
}
