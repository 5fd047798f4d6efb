#pragma once
// The player's runner. Each frame of the match (while the match has not ended and play has started):
//   IsDown              the running animation (not while dead)
//   IsStay              under a red light: caught (no shield, not invisible) or, with a shield, shot at
//                       harmlessly; then, alive, one frame of Movement()
//   IsUp                the stopping animation, the speed-boost effect hidden
// Movement() moves the player forward (and sideways by the stick's horizontal axis) in its own axes at
// playerSpeed × speedBySkill, and turns only the rig toward the heading. A or Left / D or Right steer like
// the stick at full deflection. The field's side edges hold the player in.
//
// Touching the collider tagged "Finish" ends the match as a win: the dance, the run-out past the line, and
// the win reported TimeWinAfterScroll seconds later. Dying ends it as a loss (see Die()).
#include <memory>
#include <vector>

#include "minigames/redlight/game_event.h"
#include "platform/core/behaviour.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"

namespace engine {
class Collider;
class GameObject;
class Joystick;
class Material;
class MeshRenderer;
class Transform;
}  // namespace engine
class CharacterScroll;

namespace Game2 {

class CharacterAnimatorController;
class MyInput;

class Player : public engine::Behaviour {
  public:
    // The scene's player, set at creation when none is live.
    static engine::InstanceRef<Player> Instance;

    engine::Ref<Game2::MyInput> MyInput;             // the hold
    engine::Ref<engine::Joystick> variableJoystick;  // its horizontal axis steers
    engine::Ref<engine::Transform> playerRig;        // the visible body, turned toward the heading
    float playerSpeed = 5.0f;                        // units per second; 0 while dead or after the finish
    float speedBySkill = 1.0f;                       // doubled by the speed boost
    engine::Ref<engine::GameObject> bloodParticle;   // shown when shot, hidden at a revive
    engine::Ref<::CharacterScroll> CharacterScroll;  // the run-out past the finish line
    float TimeWinAfterScroll = 2.0f;                 // seconds from the finish to the win report
    // The body's renderers (the invisibility swaps their materials).
    std::vector<engine::Ref<engine::MeshRenderer>> SkinnedMeshRenderer;
    engine::Ref<engine::GameObject> GOSpeedBoost;  // shown while moving with the speed boost
    bool IsSpeedBoost = false;
    bool IsInvisible = false;
    engine::Ref<engine::GameObject> GOShield;
    bool IsShield = false;
    GameEvent OnPlayerDead;  // raised when the player dies
    engine::Ref<CharacterAnimatorController> characterAnimatorController;
    float cacheSpeed = 5.0f;    // playerSpeed at creation; restored at a revive
    float FieldHalfWidth = 14;  // the player stays within this distance of the field's middle (x)

    bool IsDead() const { return isDead_; }
    bool Finished() const { return finished_; }

    // The running animation without blend (no caller in the match).
    void Run();
    // Shot: the loss. Nothing when already dead.
    void Die();
    // A guard picked at random fires at the player (no harm by itself).
    void ShotBySoldier();
    // One frame of motion.
    void Movement();
    // Back to life after a loss: standing, input up, speed restored.
    void Revive();
    // The stick's horizontal axis with the steering keys on top, in -1 .. 1.
    float Steer() const;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

  private:
    void ReachFinish();

    bool isDead_ = false;
    bool finished_ = false;
};

}  // namespace Game2
