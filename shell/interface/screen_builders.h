#pragma once
// The screens of the interface root, each built in code under the root canvas by its own builder (with its
// designer values in one block at the top of its file). interface_builder.cpp puts them together.
namespace engine {
class Transform;
}
class FocusCover;
class InGameUI;
class LoadingUI;
class MainMenu;

// The main menu: header with stars and cash, one card per mini-game, the spin and medal popups.
MainMenu* BuildMainMenu(engine::Transform* canvas);
// The in-game overlay: level label, home control, tap-to-play, victory and failure panels.
InGameUI* BuildInGameOverlay(engine::Transform* canvas);
// The loading curtain on a canvas of its own above every other.
LoadingUI* BuildLoadingCurtain(engine::Transform* canvas);
// The cover shown when the app regains focus, above the curtain.
FocusCover* BuildFocusCover(engine::Transform* canvas);
