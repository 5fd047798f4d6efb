#pragma once
// Dodge Bullets, the survival game of the arena: cannons pop up around the rim and fire balls across it
// while the player steers a figure with the joystick among wandering figures. A figure hit by a ball is
// thrown as a ragdoll and is out. Surviving the clock wins, and so does outlasting every other figure; being
// hit loses, and a revive brings the player back with two seconds of protection while the clock goes on.
//
// Level L (levels of this game won) plays BaseTime + 2 L seconds, at most MaxTime; the map is
// ListStartMaps[L] for the first levels, then one drawn at random (TESTMAP >= 0 forces one).
//
// Each frame (update), by state:
//   Waiting    the camera waits at the start of its path, looking at the player, until StartGame()
//   Countdown  the countdown ticks each whole second while the camera comes down its path (reaching the
//              end halfway through); at zero the cannons start, every figure starts   → Playing
//   Playing    the camera follows the player; the joystick steers it; the clock counts whole seconds;
//              the player hit → Lose; every enemy hit, or the clock at zero            → Win
//   Win        sound, the inherited WinGame(), the player dances                       → Stopped
//   Lose       sound, the inherited LoseGame()                                         → Stopped
//   Stopped    nothing, until Revive()                                                 → Playing
// From the hit that loses until a revive, the ball that struck is shown where it struck and the camera
// eases in on it (loss_view.h); the result still follows in the frame after the hit.
#include <array>
#include <string>
#include <vector>

#include "minigames/arcade/common/controller.h"
#include "minigames/arcade/dodgebullets/camera.h"
#include "minigames/arcade/dodgebullets/cannon.h"
#include "minigames/arcade/dodgebullets/character.h"
#include "minigames/arcade/dodgebullets/loss_view.h"
#include "minigames/arcade/dodgebullets/ui.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {
class SplineComponent;
}

// The states of the Dodge Bullets controller (its MyState).
enum class DodgeBulletsState { Waiting = 0, Countdown = 1, Playing = 2, Win = 3, Lose = 4, Stopped = 5 };

class Dodge_Bullets_Controller : public arcade::Controller<Dodge_Bullets_Controller, DodgeBulletsState> {
  public:
    static constexpr const char* kSceneName = "15_Dodge_Bullets";
    static constexpr std::array<const char*, 6> kStateNames = {"Waiting", "Countdown", "Playing",
                                                               "Win",     "Lose",      "Stopped"};

    // The running controller, set at creation.
    static engine::InstanceRef<Dodge_Bullets_Controller> MyInstance;

    engine::Ref<engine::SplineComponent> Spline;  // the camera's approach during the countdown
    engine::Ref<Dodge_Bullets_Camera> Camera;
    std::vector<engine::Ref<Dodge_Bullets_Enemy>> Enemies;
    engine::Ref<Dodge_Bullets_Player> Player;
    engine::Ref<Dodge_Bullets_UI> UI;
    engine::Ref<Dodge_Bullets_CannonController> DodgeBulletsCannonController;
    engine::Ref<Dodge_Bullets_LossView> LossView;  // shows the ball that ended a loss
    float Force = 3.0f;                            // the push of a hit
    float TimeWaiting = 3.0f;                      // seconds of the countdown
    float TimePlay = 0;                            // play seconds of this level, set at creation
    int MaxMap = 2;                                // maps drawn from after the first levels
    int CurMap = 1;                                // the map of this level, chosen at creation
    float BaseTime = 20;                           // play seconds at level 0
    float MaxTime = 60;                            // upper bound of the play seconds
    std::vector<int> ListStartMaps;                // the map of each of the first levels
    int TESTMAP = -1;                              // 0 or more: that map at every level
    int cacheCounter = 0;            // the whole second of the next countdown tick or clock change
    engine::Vec3 relative{0, 0, 0};  // camera position minus player position, from the start of play

    // Begins the countdown (only in Waiting).
    void StartGame() override;
    // Back to play after a loss: the player stands up protected, the clock goes on where it stood.
    void Revive() override;
    // The player hit → Lose; every enemy hit (or none to hit) → Win. True when the level was decided.
    bool CheckWinLose();
    // The share of play time left.
    float GetProgressTimePlay() const { return TimePlay > 0 ? counter / TimePlay : 0.0f; }

    // Every live figure a ball can hit: the enemies, then the player.
    std::vector<Dodge_Bullets_Character*> Figures() const;
    int EnemiesLeft() const;

    // Registers, scales the level, picks the map, shows it, points the camera at the start of its path.
    void onCreate() override;
    void onUpdate() override;

    void describeOwnState(engine::StateFields& out) const override;

  private:
    void ChooseMap(int level);
    // The camera heads for `position`, looking from where it is toward the player.
    void AimCamera(engine::Vec3 position);
    engine::Vec3 PathPoint(float t) const;
    void UpdateCountdown();
    void BeginPlaying();
    void UpdatePlaying();
    // While the ball that ended a loss is shown, the camera heads for its view of it.
    void FollowLossView();
};
