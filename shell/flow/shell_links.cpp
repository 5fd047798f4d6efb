#include "shell/flow/shell_links.h"

#include "shell/flow/main_game_controller.h"
#include "shell/interface/main_ui.h"
#include "shell/menu/main_menu.h"
#include "shell/menu/main_menu_item.h"
#include "shell/overlay/in_game_ui.h"
#include "shell/overlay/loading_ui.h"
#include "shell/sound/sound_manager.h"

namespace links {
namespace {

// The interface root of the running shell, or null (a mini-game run without the interface).
MainUI* Interface() {
    return MainGameController::Instance ? MainGameController::Instance->MainUI.get() : nullptr;
}

LoadingUI* Curtain() {
    MainUI* ui = Interface();
    return ui ? ui->LoadingUI.get() : nullptr;
}

InGameUI* Overlay() {
    MainUI* ui = Interface();
    return ui ? ui->InGameUI.get() : nullptr;
}

}  // namespace

void SetInterfaceState(GameState state) {
    if (MainUI* ui = Interface()) ui->SetGameState(state);
}

void CurtainZoomIn() {
    if (LoadingUI* curtain = Curtain()) curtain->ZoomIn();
}

void CurtainZoomOut() {
    if (LoadingUI* curtain = Curtain()) curtain->ZoomOut();
}

void OverlayWinGame() {
    if (InGameUI* overlay = Overlay()) overlay->WinGame();
}

void OverlayLoseGame() {
    if (InGameUI* overlay = Overlay()) overlay->LoseGame();
}

void OverlayRevive() {
    // A revived level reports the play time since the revive: the overlay restarts its clock in Revive().
    if (InGameUI* overlay = Overlay()) overlay->Revive();
}

void PlayMusic(MusicID id, bool loop) {
    SoundManager::PlayMusic(id, loop);
}

void StopMusic() {
    SoundManager::StopMusic();
}

bool ChooseMenuEntry(std::string_view sceneName) {
    MainUI* ui = Interface();
    if (!ui || !ui->MainMenu) return false;
    for (const auto& item : ui->MainMenu->MainMenuItems) {
        if (item && item->SceneName == sceneName) {
            item->OnClickMe();
            return true;
        }
    }
    return false;
}

}  // namespace links
