/*
 * Runs the main menu: shows the star and cash totals, sets up the mini-game cards, and handles the
 * wheel and medal popups. A click handler plays its sound, then opens or closes a popup, starts
 * the wheel, trades cash or asks for a rewarded advertisement, whose result comes back through
 * CallbackRewardedAds. Rewards go into DataManager, and RefreshUI then copies the totals to the
 * labels and sets the cards up again. The store, the wheel and the cards may be missing, so they
 * are checked before use.
 */
#include "shell/menu/main_menu.h"

#include <algorithm>

#include "platform/core/transform.h"

#include "platform/core/format.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/spin_wheel.h"
#include "shell/interface/feedback.h"
#include "shell/interface/widgets.h"
#include "shell/menu/main_menu_item.h"
#include "shell/menu/time_counter.h"
#include "shell/progress/data_manager.h"
#include "shell/sound/sound_manager.h"
#include "shell/text/language.h"

void MainMenu::Init() {
    DataManager* store = DataManager::Instance.get();
    ui::SetText(TxtStar, engine::text::N0(store ? store->Star : 0LL));
    ui::SetText(TxtCash, engine::text::N0(store ? store->Cash : 0LL));
    InitEntries();
    ui::SetShown(ObjSpin, false);
    AdsLink::ShowBanner();
}

// With `popupMedal` true it only opens the medal popup; the totals and cards stay as they are.
void MainMenu::RefreshUI(bool popupMedal) {
    if (popupMedal) {
        ui::SetShown(ObjPopupMedalEarn, true);
        return;
    }
    DataManager* store = DataManager::Instance.get();
    ui::SetText(TxtStar, engine::text::N0(store ? store->Star : 0LL));
    ui::SetText(TxtCash, engine::text::N0(store ? store->Cash : 0LL));
    InitEntries();
}

// Runs on every full refresh, so each card's Init has to stand being called repeatedly. The
// callback holds a Ref, so a card that reports after the menu is gone does nothing.
void MainMenu::InitEntries() {
    engine::Ref<MainMenu> self = this;
    for (const auto& item : MainMenuItems) {
        if (!item) continue;
        item->Init([self](bool popupMedal) {
            if (self) self->RefreshUI(popupMedal);
        });
    }
    ApplyRemoteOrder();
}

bool MainMenu::WheelBusy() const {
    if (!Wheel || !Wheel->isSpinning()) return false;
    engine::log::debug("MainMenu: the wheel is still turning; the spin control waits for it");
    return true;
}

// Returns the first card with that scene name, or null if none matches.
MainMenuItem* MainMenu::FindItem(std::string_view sceneName) const {
    for (const auto& item : MainMenuItems)
        if (item && item->SceneName == sceneName) return item.get();
    return nullptr;
}

void MainMenu::OnclickSpin() {
    if (spinning) return;
    SoundManager::PlaySFX(SFXID::UIClick);
    ui::SetShown(ObjSpin, true);
    ui::SetShown(PopupSpinReward, false);
}

void MainMenu::OnclickSpinClose() {
    SoundManager::PlaySFX(SFXID::UIClick);
    ui::SetShown(ObjSpin, false);
}

void MainMenu::OnclickSpinAction() {
    SoundManager::PlaySFX(SFXID::UIClick);
    // Returning here also leaves the free-spin countdown untouched, so a tap during a turn does
    // not start it afresh.
    if (WheelBusy()) return;
    ProcessSpin();
    if (TimeCounterSpin)
        TimeCounterSpin->SetTimeCounter(
            kFreeSpinSeconds, [] { engine::log::debug(" New Spin +++"); }, false);
}

void MainMenu::OnclickSpinAds() {
    SoundManager::PlaySFX(SFXID::UIClick);
    if (WheelBusy()) return;  // an advertisement watched now would pay a spin the wheel cannot take
    AdsLink::ShowRewardedAdsTo(RewardedAdsType::RV_FreesSpin, *this);
}

// Sets both wheel handlers before starting it. The prize is paid in onSpinEnd, when the piece is
// known, and the refresh after it shows the new totals.
void MainMenu::ProcessSpin() {
    SoundManager::PlaySFX(SFXID::Spin);
    if (!Wheel) {
        engine::log::warn("MainMenu: the spin popup has no wheel");
        return;
    }
    engine::Ref<MainMenu> self = this;
    Wheel->onSpinStart = [self] {
        engine::log::debug("Spin start...");
        if (self) ui::SetShown(self->PopupSpinReward, false);
    };
    Wheel->onSpinEnd = [self](const engine::WheelPiece& piece) {
        engine::log::debug("Spin end :");
        if (!self) return;
        DataManager* store = DataManager::Instance.get();
        if (piece.Index >= 0 && piece.Index <= 5) {
            // Pieces 2 and 4 pay stars; 0, 1, 3 and 5 pay cash.
            const bool stars = piece.Index == 2 || piece.Index == 4;
            if (store) {
                if (stars)
                    store->CollectStar(piece.Amount);
                else
                    store->CollectCash(piece.Amount);
            }
            ui::SetText(self->TxtSpinReward, stars ? lang::TrCount("spin.got_medals", piece.Amount)
                                                   : lang::Tr("spin.got_cash", {piece.Amount}));
        }
        ui::SetShown(self->PopupSpinReward, true);
        self->RefreshUI(false);
    };
    Wheel->spin();
}

void MainMenu::OnclickOpenPopupMedal() {
    SoundManager::PlaySFX(SFXID::UIClick);
    ui::SetShown(ObjPopupMedalEarn, true);
}

void MainMenu::OnclickClosePopupMedal() {
    SoundManager::PlaySFX(SFXID::UIClick);
    ui::SetShown(ObjPopupMedalEarn, false);
}

void MainMenu::OnclickMedalAds() {
    SoundManager::PlaySFX(SFXID::UIClick);
    AdsLink::ShowRewardedAdsTo(RewardedAdsType::RV_Medal, *this);
}

void MainMenu::OnclickMedalCash() {
    SoundManager::PlaySFX(SFXID::UIClick);
    DataManager* store = DataManager::Instance.get();
    // The cash and the stars change together on the device, or not at all.
    if (!store) return;
    if (store->Cash < kMedalCashPrice) {  // the control shakes and says how much cash is missing
        // With a price of 500 and 320 cash, for instance, the message says 180.
        const long long missing = static_cast<long long>(kMedalCashPrice) - store->Cash;
        Refuse(ObjPopupMedalEarn.get(), "Panel/OnclickMedalCash",
               lang::Tr("menu.need_cash", {engine::text::N0(missing)}));
        return;
    }
    if (!store->Exchange({.payCash = kMedalCashPrice, .gainStars = kMedalCashStars})) return;
    RefreshUI(false);
}

void MainMenu::CallbackRewardedAds(RewardedAdsType type, bool result) {
    if (!result) return;
    if (type == RewardedAdsType::RV_Medal) {
        if (DataManager* store = DataManager::Instance.get()) store->CollectStar(kMedalAdsStars);
    } else if (type == RewardedAdsType::RV_FreesSpin) {
        // This only starts the wheel; its prize is paid by onSpinEnd, which refreshes again.
        ProcessSpin();
    }
    RefreshUI(false);
}

void MainMenu::ApplyRemoteOrder() {
    // Each card moved itself to its remote position in scene order, so a later move could push an earlier
    // card out of its slot. Placing them again from the lowest position up leaves every one where the remote
    // list puts it (cards it does not name keep their order in the other slots).
    std::vector<std::pair<int, MainMenuItem*>> placed;
    for (const auto& item : MainMenuItems) {
        if (!item) continue;
        if (const auto remote = AnalyticsLink::GetGetRemoteMiniGameInfo(item->SceneName))
            placed.emplace_back(remote->SiblingIndex, item.get());
    }
    // Take cards A B C D with A bound for slot 2 and D for slot 0. Moving A first gives B C A D,
    // then D B C A, with A in slot 3. Lowest first gives D A B C, then D B A C, and both are
    // right. Cards with equal indexes are moved in list order.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [index, item] : placed) item->transform()->setSiblingIndex(index);
}

// Reports the cards as two comma-separated lists in screen order. A price entry is the scene, its
// StarUnlock and its AdsUnlock, so values of 5 and 2 give "14_Match_Two:5/2".
void MainMenu::describeState(engine::StateFields& out) const {
    // Sibling order is what the card grid lays out, so it is the order on screen.
    std::vector<const MainMenuItem*> cards;
    for (const auto& item : MainMenuItems)
        if (item) cards.push_back(item.get());
    std::sort(cards.begin(), cards.end(), [](const MainMenuItem* a, const MainMenuItem* b) {
        return a->transform()->siblingIndex() < b->transform()->siblingIndex();
    });
    std::string order, prices;
    for (const MainMenuItem* card : cards) {
        if (!order.empty()) order += ",", prices += ",";
        order += card->SceneName;
        prices +=
            card->SceneName + ":" + std::to_string(card->StarUnlock) + "/" + std::to_string(card->AdsUnlock);
    }
    out.set("order", order);
    out.set("prices", prices);
}
