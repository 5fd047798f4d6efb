#pragma once
// How the game flow reaches the interface and the sound of the shell: the loading curtain, the in-game
// overlay, the interface root and the music. Each call quietly does nothing while its target is missing
// (a mini-game scene run without the interface).
#include <string_view>

#include "shell/flow/game_state.h"
#include "shell/sound/sound_ids.h"

namespace links {

// MainUI::SetGameState: shows the menu or the in-game overlay and initialises it.
void SetInterfaceState(GameState state);
// LoadingUI::ZoomIn / ZoomOut: closes the curtain before a scene change, opens it after.
void CurtainZoomIn();
void CurtainZoomOut();
// InGameUI::WinGame / LoseGame / Revive: the victory panel, the failure panel, closing the failure panel.
void OverlayWinGame();
void OverlayLoseGame();
void OverlayRevive();
// SoundManager::PlayMusic / StopMusic.
void PlayMusic(MusicID id, bool loop);
void StopMusic();
// Enters `sceneName` through its main-menu entry, as a tap on that entry would. False when the menu has no
// entry for it (the caller then enters the scene directly).
bool ChooseMenuEntry(std::string_view sceneName);

}  // namespace links
