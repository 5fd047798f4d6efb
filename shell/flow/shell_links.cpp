#include "shell/flow/shell_links.h"

#include <string>

#include "platform/core/log.h"

namespace links {
namespace {

void Missing(std::string_view call) {
    engine::log::trace(std::string(call) + ": no interface in this run");
}

}  // namespace

void SetInterfaceState(GameState state) {
    Missing(std::string("MainUI.SetGameState(") + GameStateName(state) + ")");
}

void CurtainZoomIn() {
    Missing("LoadingUI.ZoomIn");
}

void CurtainZoomOut() {
    Missing("LoadingUI.ZoomOut");
}

void OverlayWinGame() {
    Missing("InGameUI.WinGame");
}

void OverlayLoseGame() {
    Missing("InGameUI.LoseGame");
}

void OverlayRevive() {
    Missing("InGameUI.Revive");
}

void PlayMusic(MusicID id, bool) {
    Missing(std::string("SoundManager.PlayMusic(") + musicName(id) + ")");
}

void StopMusic() {
    Missing("SoundManager.StopMusic");
}

bool ChooseMenuEntry(std::string_view) {
    return false;
}

}  // namespace links
