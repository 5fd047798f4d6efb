/*
 * Switches between the menu and the overlay: SetGameState records the state, toggles the two
 * objects, then calls Init on the one it shows. Regaining focus replays the cover and reapplies
 * the recorded state without another Init.
 */
#include "shell/interface/main_ui.h"

#include "platform/core/game_object.h"
#include "shell/interface/focus_cover.h"
#include "shell/menu/main_menu.h"
#include "shell/overlay/in_game_ui.h"
#include "shell/overlay/loading_ui.h"

engine::InstanceRef<MainUI> MainUI::Instance;

namespace {

void Show(engine::Component* c, bool shown) {
    if (c) c->gameObject()->setActive(shown);
}

}  // namespace

void MainUI::onCreate() {
    if (!Instance) Instance = this;
}

void MainUI::onDestroy() {
    // A later instance never took the slot, so its end must not empty it.
    if (Instance.get() == this) Instance.reset();
}

void MainUI::SetGameState(GameState gameState) {
    curGameState = gameState;
    if (gameState == GameState::Ingame) {
        Show(MainMenu.get(), false);
        Show(InGameUI.get(), true);
        if (InGameUI) InGameUI->Init();
    } else if (gameState == GameState::MainMenu) {
        Show(MainMenu.get(), true);
        Show(InGameUI.get(), false);
        if (MainMenu) MainMenu->Init();
    }
}

void MainUI::onApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    if (AnimFake) AnimFake->Restart();
    // In any other state the panels and the curtain stay as they are.
    if (curGameState != GameState::Ingame && curGameState != GameState::MainMenu) return;
    const bool inGame = curGameState == GameState::Ingame;
    Show(MainMenu.get(), !inGame);
    Show(InGameUI.get(), inGame);
    Show(LoadingUI.get(), false);
}
