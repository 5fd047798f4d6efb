/*
 * Plays the shell unattended by injecting taps on interface objects. Each frame onUpdate runs down
 * a pause, holds back for scene changes, advertisements and the curtain, and then hands over to
 * the menu or the in-game branch. A branch looks at what is visible now, makes at most one tap and
 * returns, so the screens themselves carry the progress, while the members remember offers tried,
 * results counted and whose turn is next. Entering a game clears the per-visit counters and
 * tapping the start panel clears the per-level flags, so those resets belong with those taps.
 */
#include "shell/menu/menu_bot.h"

#include <cctype>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/spin_wheel.h"
#include "platform/ui/text.h"
#include "shell/flow/game_play_controller.h"
#include "shell/flow/main_game_controller.h"
#include "shell/flow/run_options.h"
#include "shell/flow/service_links.h"
#include "shell/interface/focus_cover.h"
#include "shell/interface/main_ui.h"
#include "shell/interface/widgets.h"
#include "shell/menu/main_menu.h"
#include "shell/menu/main_menu_item.h"
#include "shell/menu/time_counter.h"
#include "shell/overlay/in_game_ui.h"
#include "shell/overlay/loading_ui.h"
#include "shell/progress/data_manager.h"

namespace {

// The '/'-path of an object from its scene root, as taps name objects.
std::string PathOf(const engine::GameObject& object) {
    // Parents are put in front one by one, so C under B under A gives "A/B/C". Siblings of the
    // same name share one path.
    std::string path = object.name();
    for (const engine::GameObject* g = object.parent(); g; g = g->parent()) path = g->name() + "/" + path;
    return path;
}

// Null counts as hidden, and so does an object under an inactive parent. Callers rely on this to
// dereference right after a true result.
bool Visible(const engine::GameObject* object) {
    return object && object->activeInHierarchy();
}

bool Visible(const engine::Ref<engine::GameObject>& object) {
    return Visible(object.get());
}

template <class T>
bool Visible(const engine::Ref<T>& component) {
    return component && component->gameObject()->activeInHierarchy();
}

// The full-screen advertisement card of the local ad service, while it shows.
const engine::GameObject* AdCard() {
    const engine::GameObject* card = engine::Engine::current().scenes().keepAliveScene().find("AdCard");
    return Visible(card) ? card : nullptr;
}

const engine::GameObject* Child(const engine::Ref<engine::GameObject>& parent, const char* path) {
    return parent ? parent->find(path) : nullptr;
}

}  // namespace

// Restarts the pause that onUpdate runs down. Callers make no second tap after it, because they
// judged the screen as it was before this one.
void MenuBot::Tap(const engine::GameObject& target) {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::Tap;
    e.object = PathOf(target);
    lastTap_ = e.object;
    engine::log::debug("MenuBot: tap " + e.object);
    engine::Engine::current().input().inject(std::move(e));
    wait_ = kActionGap;
}

bool MenuBot::SingleLevelRun() const {
    return !shell::CurrentRunOptions().directScene.empty();
}

void MenuBot::onUpdate() {
    // Unscaled time keeps the pause running at game speed 0, so a card that stops the game can
    // still be closed.
    wait_ -= engine::Time::unscaledDeltaTime();
    if (wait_ > 0) return;
    MainGameController* shell = MainGameController::Instance.get();
    MainUI* ui = MainUI::Instance.get();
    if (!shell || !ui || shell->IsChangingScene()) return;
    if (const engine::GameObject* card = AdCard()) {
        // An advertisement on screen is watched to its end (its countdown gone), then closed.
        const engine::GameObject* countdown = card->find("AdCardCountdown");
        const engine::Text* caption = countdown ? countdown->getComponent<engine::Text>() : nullptr;
        // A caption that starts with a digit is still counting; a missing or empty one counts as
        // finished. The cast is needed because isdigit is undefined for negative char values.
        const bool counting =
            caption && !caption->text.empty() && std::isdigit(static_cast<unsigned char>(caption->text[0]));
        if (const engine::GameObject* close = card->find("AdCardClose"); !counting && Visible(close))
            Tap(*close);
        // Returns even without a tap, so nothing under the card is touched while it shows.
        return;
    }
    // Nothing is tapped behind the curtain, under the focus cover, or while an advertisement holds the game.
    if (Visible(ui->LoadingUI) || Visible(ui->AnimFake) || engine::Time::timeScale() == 0) return;
    if (shell->GameStateVal == GameState::MainMenu && Visible(ui->MainMenu))
        ActInMenu(*ui->MainMenu);
    else if (shell->GameStateVal == GameState::Ingame && Visible(ui->InGameUI))
        ActInGame(*ui->InGameUI);
}

// Works down a fixed order: an open popup, a ready free spin, an unlock, and last a game to enter.
// Once a one-level run has gone home, singleLevelDone_ keeps the bot idle here. The test of store
// also covers TryUnlock, which dereferences the instance directly.
void MenuBot::ActInMenu(MainMenu& menu) {
    DataManager* store = DataManager::Instance.get();
    if (!store || singleLevelDone_) return;
    // While this popup stays open, each pass taps the cash control as long as the cash covers the
    // price; the first pass that finds too little closes it.
    if (Visible(menu.ObjPopupMedalEarn)) {
        const char* control = store->Cash >= MainMenu::kMedalCashPrice ? "Panel/OnclickMedalCash"
                                                                       : "Panel/OnclickClosePopupMedal";
        if (const auto* c = Child(menu.ObjPopupMedalEarn, control)) Tap(*c);
        return;
    }
    if (Visible(menu.ObjSpin)) {
        ActInSpinPopup(menu);
        return;
    }
    // A free spin that is ready is always taken first.
    if (menu.TimeCounterSpin && !menu.TimeCounterSpin->IsCountingDown()) {
        if (const auto* spin = menu.gameObject()->find("OnclickSpin")) {
            // Opening the wheel for a free spin also renews the one paid try.
            paidSpinTried_ = false;
            Tap(*spin);
            return;
        }
    }
    if (TryUnlock(menu)) return;
    EnterNextGame(menu);
}

// Runs once per pass while the popup is open: it waits out a spinning wheel and taps close once
// the reward shows. TimeCounter hides its object when a countdown ends, so a hidden counter stands
// for a ready free spin.
bool MenuBot::ActInSpinPopup(MainMenu& menu) {
    if (menu.Wheel && menu.Wheel->isSpinning()) return true;
    const engine::GameObject* free = Child(menu.ObjSpin, "Panel/OnclickSpinAction");
    const engine::GameObject* paid = Child(menu.ObjSpin, "Panel/OnclickSpinAds");
    const engine::GameObject* close = Child(menu.ObjSpin, "Panel/OnclickSpinClose");
    if (Visible(menu.PopupSpinReward)) {
        if (close) Tap(*close);
        return true;
    }
    if (free && !Visible(menu.TimeCounterSpin)) {
        ++Spins;
        Tap(*free);
    } else if (paid && AdsLink::Connected() && !paidSpinTried_) {
        paidSpinTried_ = true;
        ++Spins;
        Tap(*paid);
    } else if (close) {
        Tap(*close);
    }
    return true;
}

// Tries stars, then an advertisement, then cash for medals. True means a tap was made, and
// ActInMenu then does not enter a game in the same pass.
bool MenuBot::TryUnlock(MainMenu& menu) {
    const DataManager& store = *DataManager::Instance;
    for (const auto& item : menu.MainMenuItems) {
        if (!item || item->IsUnlocked()) continue;
        if (Visible(item->ObjLock) && item->StarUnlock > 0 && store.Star >= item->StarUnlock) {
            if (const auto* unlock = item->ObjLock->find("OnClickUnlock")) {
                ++Unlocks;
                Tap(*unlock);
                return true;
            }
        }
    }
    if (AdsLink::Connected() && !adUnlockTried_) {
        for (const auto& item : menu.MainMenuItems) {
            if (!item || item->IsUnlocked() || !Visible(item->ObjLockAds)) continue;
            if (const auto* unlock = item->ObjLockAds->find("OnClickUnlockAds")) {
                adUnlockTried_ = true;  // one advertisement per visit of the menu, then back to playing
                Tap(*unlock);
                return true;
            }
        }
    }
    // Enough cash for a pack of medals while a game waits for stars: buy it.
    if (store.Cash >= MainMenu::kMedalCashPrice) {
        for (const auto& item : menu.MainMenuItems) {
            if (item && !item->IsUnlocked() && item->StarUnlock > store.Star) {
                // Only opens the popup; the purchase is tapped by ActInMenu on a later pass, when
                // it finds the popup visible.
                if (const auto* open = menu.gameObject()->find("OnclickOpenPopupMedal")) {
                    Tap(*open);
                    return true;
                }
            }
        }
    }
    return false;
}

// Goes round the cards from nextCard_. With 4 cards, nextCard_ 3 and card 3 locked, step 0 looks
// at 3 and step 1 at 0; if 0 is unlocked it is tapped and nextCard_ becomes 1. An empty list skips
// the loop, so no remainder by 0 is taken.
void MenuBot::EnterNextGame(MainMenu& menu) {
    const int count = static_cast<int>(menu.MainMenuItems.size());
    for (int step = 0; step < count; ++step) {
        const int index = (nextCard_ + step) % count;
        const auto& item = menu.MainMenuItems[static_cast<size_t>(index)];
        if (!item || !item->IsUnlocked()) continue;
        // May equal count after the last card; the remainder above wraps it to 0.
        nextCard_ = index + 1;
        levelsThisVisit_ = retriesThisVisit_ = 0;
        adUnlockTried_ = false;
        ++GamesEntered;
        Tap(*item->gameObject());
        return;
    }
    if (!nothingToPlayLogged_) engine::log::info("MenuBot: no unlocked mini-game to play yet");
    nothingToPlayLogged_ = true;
}

void MenuBot::ActInGame(InGameUI& overlay) {
    if (Visible(overlay.TapToPlay)) {
        // A scene with no mini-game controller keeps its tap-to-play panel: wait a while for one, then go
        // home.
        if (!GamePlayController::Instance) {
            playingFor_ += engine::Time::deltaTime();
            if (playingFor_ > kNoGiveUpSeconds && Visible(overlay.Home)) {
                engine::log::info("MenuBot: this scene has no mini-game to play yet; going home");
                playingFor_ = 0;
                Tap(*overlay.Home);
            }
            return;
        }
        playingFor_ = 0;
        // The start panel means a new level, so its result may be counted and each offer tried
        // again. If the shell refuses the tap, the panel stays and is tapped again after the
        // pause.
        resultCounted_ = x2Tried_ = reviveTried_ = false;
        Tap(*overlay.TapToPlay);
        return;
    }
    if (Visible(overlay.Victory)) {
        // The panel stays visible over many passes; the flag keeps one win from being counted in
        // each.
        if (!resultCounted_) {
            ++LevelsWon, ++levelsThisVisit_;
            if (SingleLevelRun()) wait_ = kResultLinger;  // the panel plays its motion first
        }
        resultCounted_ = true;
        // Stops the pass that has just set the linger. onUpdate then returns early until it has
        // run out, and the next pass goes home.
        if (wait_ > 0) return;
        if (SingleLevelRun()) {
            GoHomeOnce(overlay);
            return;
        }
        if (Visible(overlay.ObjBtnAds) && AdsLink::Connected() && !x2Tried_) {
            x2Tried_ = true;
            Tap(*overlay.ObjBtnAds);
        } else if (levelsThisVisit_ >= kLevelsPerVisit && Visible(overlay.Home)) {
            Tap(*overlay.Home);
        } else if (const auto* next = Child(overlay.Victory, "Panel/OnClickNext"); Visible(next)) {
            Tap(*next);  // shown after the panel's hold-back
        }
        return;
    }
    if (Visible(overlay.Failed)) {
        if (!resultCounted_) {
            ++LevelsLost;
            if (SingleLevelRun()) wait_ = kResultLinger;
        }
        resultCounted_ = true;
        if (wait_ > 0) return;
        const auto* retry = Child(overlay.Failed, "Panel/OnClickRetry");
        if (SingleLevelRun()) {
            GoHomeOnce(overlay);
            return;
        }
        if (Visible(overlay.ObjBtnReviveAds) && AdsLink::Connected() && !reviveTried_) {
            reviveTried_ = true;
            Tap(*overlay.ObjBtnReviveAds);
        } else if (retriesThisVisit_ < kRetriesPerVisit) {
            // With a limit of 1, the first loss of a visit is retried and a later one goes home.
            // While retry is held back the bot waits here instead of falling through to home.
            if (Visible(retry)) {  // shown after the panel's hold-back
                ++retriesThisVisit_;
                Tap(*retry);
            }
        } else if (Visible(overlay.ObjBtnGoHome)) {
            Tap(*overlay.ObjBtnGoHome);
        } else if (Visible(overlay.Home)) {
            // Needed when the panel's own home control is hidden, as LoseGame leaves it when a
            // revive is offered.
            Tap(*overlay.Home);
        }
        return;
    }
    // Playing: the mini-game's own bot plays; the menu bot only gives up on a level that cannot end.
    playingFor_ += engine::Time::deltaTime();
    // Two limits share one clock: above 6 s without a controller, or above 180 s in either case.
    const bool noGame = !GamePlayController::Instance && playingFor_ > kNoGiveUpSeconds;
    if ((noGame || playingFor_ > kLevelGiveUpSeconds) && Visible(overlay.Home)) {
        engine::log::info(noGame ? "MenuBot: this scene has no mini-game to play yet; going home"
                                 : "MenuBot: the level did not end in time; going home");
        // Gives the level a full limit again before another home tap, should this one not lead
        // out.
        playingFor_ = 0;
        Tap(*overlay.Home);
    }
}

// Taps the first visible home control and marks the run as finished. With none visible the mark
// stays unset, and the next pass tries again.
void MenuBot::GoHomeOnce(InGameUI& overlay) {
    const auto* failedHome = Child(overlay.Failed, "Panel/ObjBtnGoHome");
    if (Visible(overlay.ObjBtnGoHome)) {
        Tap(*overlay.ObjBtnGoHome);
    } else if (Visible(failedHome)) {
        Tap(*failedHome);
    } else if (Visible(overlay.Home)) {
        Tap(*overlay.Home);
    } else {
        return;
    }
    singleLevelDone_ = true;
}

void MenuBot::describeState(engine::StateFields& out) const {
    out.set("gamesEntered", GamesEntered);
    out.set("levelsWon", LevelsWon);
    out.set("levelsLost", LevelsLost);
    out.set("unlocks", Unlocks);
    out.set("spins", Spins);
    out.set("lastTap", lastTap_);
}
