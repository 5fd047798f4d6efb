#pragma once
// The controller of red light, green light, on its in-game canvas: the start of play, the light indicators
// and the green bar, the remaining-players counter, the win, the loss and the revive, and the skill
// section (the wheels offered before play, the skill button). It is the game's side of its skill wheels.
//
//   StartGame       the spin offer goes, the camera flies to the player; TimeMoveCamera s later:
//   RealStartGame   every runner sets off, the header shows, play starts, green light
//   finish          WinDelay: TimeWinAfterScroll s later Win(): record + 1, OnGameEnd, the win sound, WinGame
//   caught/time-out Fail(): record + 1, LoseGame
//   Revive          the player back on their feet; the match goes on where it stopped
// The remaining-players figure is a display: each wave draws an even figure from the level design's table.
#include <string>

#include "minigames/common/skill_wheel.h"
#include "minigames/redlight/game_event.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"
#include "platform/render/material.h"
#include "shell/flow/game_play_controller.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class MeshRenderer;
class RectTransform;
class Text;
}  // namespace engine

namespace Game2 {

using minigames::SKILL_WHEEL_TYPE;
using minigames::SkillWheel;
using minigames::SkillWheelHost;

class Player;

class Velor_Game_CanvasManager : public GamePlayController, public SkillWheelHost {
  public:
    static constexpr const char* kSceneName = "2_Red_Light";
    static constexpr float kGreenBarWidth = 752.0f;  // the green bar's X scale at the end of a green phase
    static constexpr float kCounterSeconds = 0.5f;

    // The running controller, set at creation when none is live.
    static engine::InstanceRef<Velor_Game_CanvasManager> MyInstance;

    engine::Ref<engine::GameObject> GOHeader;  // clock and counter; hidden until play starts
    engine::Ref<engine::Animator> lightAnim;   // the siren started at each head turn ("start")
    engine::Ref<engine::Text> TxtCurrentEnemy;
    int currentEnemyQuant = 100;
    int tweenLight = 0;                            // not read by the game
    engine::Ref<engine::GameObject> GOSkillWheel;  // not read by the game
    engine::Ref<engine::GameObject> GOSkill;       // the skill button
    engine::Ref<engine::Image> ImgIconSkill;
    engine::Ref<SkillWheel> SkillWheelFree;
    engine::Ref<SkillWheel> SkillWheelFeeAndAds;
    engine::Ref<engine::GameObject> BtnBoostSpin;  // shown with an offered wheel: opens it again
    engine::Ref<engine::GameObject> levelWinPanel, levelFailPanel;  // not read (the overlay shows results)
    bool startGame = false;                                         // the match is running
    engine::Ref<engine::GameObject> GOGreenLight, GORedLight;
    engine::Ref<engine::RectTransform> RecTFImgGreenLightRed;  // the green bar
    engine::Ref<engine::MeshRenderer> EndLine;
    std::shared_ptr<engine::Material> MatLineGreen, MatLineRed;
    GameEvent OnGameEnd;  // raised at a win
    engine::Ref<Player> pS;
    float TimeMoveCamera = 1.5f;  // seconds from StartGame to RealStartGame (the camera intro)

    void StartGame() override;
    void RealStartGame();
    void TurnOnGreenLight();
    void TurnOnRedLight();
    void StopAllLights();
    void CountdownEnemy(int wave);
    // The win, `delay` seconds from now (once per match: a second call is ignored).
    void WinDelay(float delay);
    void Win();
    void Fail();
    void Revive() override;
    void NextLevel() {}
    void Retry() {}

    // Skill section.
    void DisplaySkillSection();
    void ShowSkill() override;
    void OnBtnSkillClick();
    // Shows the wheel of `type` (both hidden for NONE) and BtnBoostSpin with it.
    void ShowWheel(SKILL_WHEEL_TYPE type);
    // Hides the wheel panels (a spinning one stays until its spin ends); BtnBoostSpin opens the offered one
    // again.
    void CloseWheels();
    // BtnBoostSpin: the offered wheel again.
    void OnBtnBoostSpinClick();

    // SkillWheelHost.
    bool HasSkill() const override;
    void StoreSkill(int skillIndex) override;
    void HideBoostSpin() override;

    bool WinScheduled() const { return winScheduled_; }
    bool Started() const { return started_; }
    int Level() const { return level_; }

    void onCreate() override;
    void onStart() override;

    std::string stateKey() const override { return kSceneName; }
    void describeState(engine::StateFields& out) const override;

  private:
    bool started_ = false;
    bool winScheduled_ = false;
    int level_ = 0;
    SKILL_WHEEL_TYPE offered_ = SKILL_WHEEL_TYPE::NONE;
};

}  // namespace Game2
