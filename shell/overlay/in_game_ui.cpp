/*
 * Drives the overlay through one level: Init resets it, the tap starts the clock, WinGame or
 * LoseGame shows a panel and reports the end, and the result controls reload the scene or go home.
 * durationPlay carries the phase as well as the start time, so its value decides which duration is
 * reported and whether leaving still reports one. Next, retry and home first offer an interstitial
 * and go on from its callback, or at once when none is shown. Rewarded advertisements come back
 * through CallbackRewardedAds, which revives the level or pays the extra reward.
 */
#include "shell/overlay/in_game_ui.h"

#include <algorithm>
#include <cmath>

#include "platform/core/format.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "shell/flow/game_play_controller.h"
#include "shell/flow/main_game_controller.h"
#include "shell/interface/widgets.h"
#include "shell/progress/data_manager.h"
#include "shell/sound/sound_manager.h"
#include "shell/text/language.h"

namespace {

float Now() {
    return engine::Time::realtimeSinceStartup();
}

// Null when there is no shell or the shell has no current record; callers must check.
const GamePlayData* CurrentRecord() {
    const MainGameController* shell = MainGameController::Instance.get();
    return shell ? shell->GetCurGamePlayData() : nullptr;
}

// A second result-panel tap while the curtain already covers a scene change would queue another change.
bool ChangingScene() {
    const MainGameController* shell = MainGameController::Instance.get();
    if (shell && shell->IsChangingScene()) {
        engine::log::debug("InGameUI: a scene change is already under way; the tap is ignored");
        return true;
    }
    return false;
}

}  // namespace

void InGameUI::Init() {
    ui::SetShown(TapToPlay, true);
    durationPlay = 0;
    // Cleared together with durationPlay, otherwise a revive in the previous level would give this
    // one a play time before its first tap.
    reviveStart_ = -1;
    ui::SetText(TxtLevel, GetLevelText());
    ShowLevelLabel();
    // The labels start at the plain reward of one level; CallbackRewardedAds rewrites them once
    // the multiplier is paid, so they must be reset here.
    ui::SetText(TxtStar, "+1");
    ui::SetText(TxtCash, "+100");
    ui::SetShown(Victory, false);
    ui::SetShown(Failed, false);
    // Both offers start hidden because WinGame and LoseGame show the one that applies.
    ui::SetShown(ObjBtnAds, false);
    ui::SetShown(ObjBtnReviveAds, false);
    const GamePlayData* record = CurrentRecord();
    CheckRemoteConfigItem(record ? record->SceneName : std::string());
}

void InGameUI::ShowLevelLabel() {
    if (!TxtLevel) return;
    engine::GameObject* label = TxtLevel->gameObject();
    label->setActive(true);
    // The pill the label sits on, unless the label sits on the overlay itself.
    if (engine::GameObject* pill = label->parent(); pill && pill != gameObject()) pill->setActive(true);
}

std::string InGameUI::GetLevelText() const {
    const GamePlayData* record = CurrentRecord();
    if (!record) {
        engine::log::warn("InGameUI: no progress record for the current scene; showing level 1");
        return lang::Tr("overlay.level", {1});
    }
    // A damaged count may be the largest int.
    return lang::Tr("overlay.level", {static_cast<long long>(record->Win) + 1});
}

void InGameUI::CheckRemoteConfigItem(const std::string& sceneName) {
    // The default is written first, so a scene without a positive remote multiplier does not
    // inherit the one of the scene before it.
    ui::SetText(TxtRewardedAdsXX, "X2");
    rewardedAdsX2 = 2;
    const auto remote = AnalyticsLink::GetGetRemoteMiniGameInfo(sceneName);
    if (remote && remote->RewardedAds > 0) {
        if (remote->RewardedAds > kMaxRewardMultiplier)
            engine::log::warn("InGameUI: the remote reward multiplier " +
                              std::to_string(remote->RewardedAds) + " of '" + sceneName +
                              "' is out of range; X" + std::to_string(kMaxRewardMultiplier) + " is offered");
        // The cap applies to the stored value and the caption alike: a remote 15 is kept as 10 and
        // shown as X10.
        rewardedAdsX2 = std::min(remote->RewardedAds, kMaxRewardMultiplier);
        ui::SetText(TxtRewardedAdsXX, engine::text::format("X{0}", {rewardedAdsX2}));
    }
}

void InGameUI::OnClickTapToPlay() {
    SoundManager::PlaySFX(SFXID::UIClick);
    MainGameController* shell = MainGameController::Instance.get();
    // A tap before the level's controller has registered starts nothing: the panel stays for the next tap,
    // or the level would wait for good behind a hidden panel.
    if (shell && !shell->OnClickTapToPlay()) return;
    ui::SetShown(TapToPlay, false);
    // Stamped after the shell has accepted the tap, so time spent waiting on the panel is not
    // counted as play.
    durationPlay = Now();
}

// Fractions are dropped, so 12.9 seconds count as 12. A level that was not started gives 0.
int InGameUI::PlayedSeconds() const {
    if (durationPlay > 0) return static_cast<int>(std::trunc(Now() - durationPlay));
    // A revived level reports the time played since the revive.
    if (durationPlay < 0 && reviveStart_ >= 0) return static_cast<int>(std::trunc(Now() - reviveStart_));
    return 0;
}

void InGameUI::SendGameEnd(int duration, const char* result) {
    AttributionLink::TrackingMiniGameEnd(duration, result);
    AnalyticsLink::TrackingMiniGameEnd(duration, result);
}

// The duration has to be read before durationPlay becomes -1, because PlayedSeconds takes its
// start time from that field. LoseGame keeps the same order.
void InGameUI::WinGame() {
    ui::SetShown(Victory, true);
    ui::SetShown(ObjBtnAds, true);
    SendGameEnd(PlayedSeconds(), "Win");
    durationPlay = -1;
}

void InGameUI::LoseGame() {
    ui::SetShown(Failed, true);
    // Home is shown first as the default and hidden again if the mini-game has a revive, so
    // without a controller the player still has a way out.
    ui::SetShown(ObjBtnGoHome, true);
    const GamePlayController* game = GamePlayController::Instance.get();
    if (game && game->HaveRevive) {
        ui::SetShown(ObjBtnReviveAds, true);
        ui::SetShown(ObjBtnGoHome, false);
    }
    SendGameEnd(PlayedSeconds(), "Lose");
    durationPlay = -1;
}

// durationPlay stays at -1 here; that, with reviveStart_ set, is how PlayedSeconds recognises a
// revived level. A further revive moves the start again.
void InGameUI::Revive() {
    ui::SetShown(Failed, false);
    reviveStart_ = Now();
}

void InGameUI::OnClickNext() {
    SoundManager::PlaySFX(SFXID::UIClick);
    if (ChangingScene()) return;
    // The callback may come after the overlay is gone, so it holds a Ref and tests it before use.
    // OnClickRetry and OnClickBtnHome do the same.
    engine::Ref<InGameUI> self = this;
    const bool shown =
        AdsLink::ShowInterstitalAds(InterstitalType::IV_Result, [self](InterstitalType t, bool r) {
            if (self) self->CallbackInterstital(t, r);
        });
    // With no interstitial there is no callback to wait for, so the reload happens here; otherwise
    // CallbackInterstital does it. Doing both would reload twice.
    if (!shown) ReloadCurrentScene();
}

void InGameUI::OnClickRetry() {
    SoundManager::PlaySFX(SFXID::UIClick);
    if (ChangingScene()) return;
    engine::Ref<InGameUI> self = this;
    const bool shown =
        AdsLink::ShowInterstitalAds(InterstitalType::IV_Result_Retry, [self](InterstitalType t, bool r) {
            if (self) self->CallbackInterstital(t, r);
        });
    if (!shown) ReloadCurrentScene();
}

void InGameUI::OnClickBtnHome() {
    SoundManager::PlaySFX(SFXID::UIClick);
    if (ChangingScene()) return;
    GamePlayController* game = GamePlayController::Instance.get();
    // Asked before the play time is looked at, so a level already decided as won is reported as
    // Win and not as BackHome.
    if (game && game->SettleDecidedWin()) {
        // Home during the win celebration: the level was won, so it ends as a win (no victory panel).
        SendGameEnd(PlayedSeconds(), "Win");
        durationPlay = -1;
    } else if (durationPlay > -1) {
        // 0 marks a level still waiting for its tap, not a start time; subtracting it would report
        // the whole time since the app started. At -1 the end was already sent and this branch is
        // skipped.
        const int duration = durationPlay == 0 ? 0 : static_cast<int>(std::trunc(Now() - durationPlay));
        SendGameEnd(duration, "BackHome");
    }
    engine::Ref<InGameUI> self = this;
    const bool shown =
        AdsLink::ShowInterstitalAds(InterstitalType::IV_BackHome, [self](InterstitalType t, bool r) {
            if (self) self->CallbackInterstital(t, r);
        });
    if (!shown) {
        if (MainGameController* shell = MainGameController::Instance.get()) shell->OnClickBtnHome();
    }
}

void InGameUI::CallbackInterstital(InterstitalType type, bool) {
    // Closed or failed, the player goes on: an interstitial never strands the result panel.
    if (type == InterstitalType::IV_BackHome) {
        if (MainGameController* shell = MainGameController::Instance.get()) shell->OnClickBtnHome();
    } else if (type == InterstitalType::IV_Result || type == InterstitalType::IV_Result_Retry) {
        ReloadCurrentScene();
    }
}

// Serves both next and retry. The sequence is started on the shell and not on this overlay, so it
// does not depend on the overlay staying active through the reload.
void InGameUI::ReloadCurrentScene() {
    MainGameController* shell = MainGameController::Instance.get();
    if (!shell) return;
    shell->startSequence(shell->ReloadScene(shell->CurScene));
}

void InGameUI::OnClickAds() {
    SoundManager::PlaySFX(SFXID::UIClick);
    AdsLink::ShowRewardedAdsTo(RewardedAdsType::RV_X2Rewards, *this);
}

void InGameUI::OnClickReviveAds() {
    SoundManager::PlaySFX(SFXID::UIClick);
    AdsLink::ShowRewardedAdsTo(RewardedAdsType::RV_Revive, *this);
}

// An unsuccessful advertisement leaves the offer on the panel, so the player can try again; a
// successful one hides it, so it pays once.
void InGameUI::CallbackRewardedAds(RewardedAdsType type, bool result) {
    if (!result) return;
    if (type == RewardedAdsType::RV_Revive) {
        ui::SetShown(ObjBtnReviveAds, false);
        if (GamePlayController* game = GamePlayController::Instance.get()) game->Revive();
    } else if (type == RewardedAdsType::RV_X2Rewards) {
        ui::SetShown(ObjBtnAds, false);
        // One share is subtracted because the labels already count the level's own reward. With
        // X3, extra is 2: the store gains 2 stars and 200 cash, and the labels become +3 and +300.
        // The clamp bounds the public field again, so extra stays between 1 and 9.
        const int extra = std::clamp(rewardedAdsX2, 2, kMaxRewardMultiplier) - 1;
        if (DataManager* store = DataManager::Instance.get())
            store->Exchange({.gainStars = extra, .gainCash = extra * 100});
        ui::SetText(TxtStar, engine::text::format("+{0}", {extra + 1}));
        ui::SetText(TxtCash, engine::text::format("+{0}", {extra * 100 + 100}));
    }
}

// The level and the panel states are read back from the interface objects, so a dump tells what is
// displayed and not what the record says.
void InGameUI::describeState(engine::StateFields& out) const {
    out.set("durationPlay", durationPlay);
    out.set("rewardedAdsX2", rewardedAdsX2);
    out.set("level", ui::TextOf(TxtLevel));
    out.set("tapToPlay", ui::IsShown(TapToPlay));
    out.set("victory", ui::IsShown(Victory));
    out.set("failed", ui::IsShown(Failed));
}
