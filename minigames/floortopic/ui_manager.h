#pragma once
// The floor game's own interface beside the shell's overlay: the joystick that steers the player, the marker
// that follows the player on screen, the countdown before the floor shakes, and four level panels whose
// buttons restart the flow (the flow itself only hides them: tap to play and results go through the
// shell's overlay).
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"

namespace engine {
class Image;
class Joystick;
class Text;
}  // namespace engine

namespace Game1 {

class UIManager : public engine::Behaviour {
  public:
    static engine::InstanceRef<UIManager> Instance;

    engine::Ref<engine::GameObject> TapToPlayUI, NextLevelUI, ContinueLevelUI, RestartLevelUI;
    engine::Ref<engine::Joystick> DynamicJoystick;
    engine::Ref<engine::Image> ImgPlayerIndicator;
    engine::Ref<engine::GameObject> GOCountDown;
    engine::Ref<engine::Text> TxtCountDown;
    // The line "快站到同样的图片上!": shown with the countdown, and on while the tutorial waits for the
    // player.
    engine::Ref<engine::GameObject> GOHint;

    // Hides the four level panels and the joystick.
    void ClearAllUI();
    void OnBtnTapToPlayClick();
    void OnNextLevelUIBtnClick();
    void OnContinueLevelBtnClick();
    void OnRestartLevelBtnClick();

    void onCreate() override;
};

}  // namespace Game1
