#pragma once
// The glass bridge's canvas: the clock, the tutorial hint, the tap area for jumping, and the skill section
// (the two skill wheels, the button shown with them, the skill button with its icon).
//   Before play  tutorial and the shell's level label; no tap area, clock hidden, canvas at the bottom
//   Play         tap area and clock; the canvas raised above the shell's overlay; a wheel offered but not
//                spinning is withdrawn
//   End          tap area, clock and skill button hidden; the shell's level label back
#include <string>

#include "minigames/glassbridge/guard_and_wheel.h"
#include "platform/core/behaviour.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Game10 {

class CanvasManager : public engine::Behaviour {
  public:
    static constexpr int kOrderBeforePlay = -1;
    static constexpr int kOrderInPlay = 3;

    // The live canvas, set at creation when none is live.
    static engine::InstanceRef<CanvasManager> Instance;

    engine::Ref<engine::GameObject> GODetectClick;  // the tap area (GlassClickDetect); only during play
    engine::Ref<engine::GameObject> GOTimer;
    engine::Ref<engine::Text> TxtTimer;
    engine::Ref<engine::GameObject> GOSkillWheel;  // not used by the game
    engine::Ref<engine::GameObject> GOSkill;       // the skill button
    engine::Ref<engine::Image> ImgIconSkill;
    engine::Ref<SkillWheel> SkillWheelFree;
    engine::Ref<SkillWheel> SkillWheelFeeAndAds;
    engine::Ref<engine::Button> BtnBoostSpin;  // shown together with an offered wheel
    engine::Ref<engine::GameObject> GOTutorial;
    engine::Ref<engine::Canvas> CanvasOrder3;  // raised during play

    void HandleBeforeStartGame();
    void HandleStartGame();
    void HandleEndGame();
    // Whole seconds (hours dropped), a colon and two-digit hundredths: 75.5 → "75:50", 9.25 → "9:25".
    static std::string TimeToString(float time);
    // Both wheels hidden, the skill button shown with the stored skill's icon.
    void ShowSkill();
    // The skill button: uses the stored skill (a teleport that cannot be used yet keeps the button).
    void OnBtnSkillClick();
    // Shows or hides a wheel's panel.
    static void ShowWheel(const engine::Ref<SkillWheel>& wheel, bool shown);

    void onCreate() override;
    void onUpdate() override;
};

}  // namespace Game10
