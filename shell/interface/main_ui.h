#pragma once
// The interface root of the main scene: switches between the main menu and the in-game overlay, holds the
// loading curtain, and shows a short cover when the app regains focus.
#include "platform/core/behaviour.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"
#include "shell/flow/game_state.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine
class MainMenu;
class InGameUI;
class LoadingUI;
class FocusCover;

class MainUI : public engine::Behaviour {
  public:
    // The live interface root, or empty (a mini-game run on its own).
    static engine::InstanceRef<MainUI> Instance;

    engine::Ref<::MainMenu> MainMenu;
    engine::Ref<::InGameUI> InGameUI;
    engine::Ref<::LoadingUI> LoadingUI;
    engine::Ref<engine::Canvas> CanvasScaler;  // no operation uses it
    engine::Ref<FocusCover> AnimFake;          // full-screen cover shown when the app regains focus
    GameState curGameState = GameState::MainMenu;

    // Ingame: hides the menu, shows and initialises the overlay. MainMenu: the other way round.
    void SetGameState(GameState gameState);

    void onCreate() override;
    void onDestroy() override;
    void onApplicationFocus(bool hasFocus) override;
};
