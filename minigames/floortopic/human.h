#pragma once
// The common base of the floor game's characters (the player and the bots): an animated figure with a main
// rigid body and collider, a ragdoll for when it dies, and blood.
//
// Physics layers: the player's object on PLAYER_LAYER, the bots' on BOT_LAYER, every ragdoll part on
// RAGDOLL_LAYER (the managers switch the figures' layers off against the ragdoll layer, so a figure's own
// parts never push its main collider).
#include <limits>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine
class RagdollSwitcher;

namespace Game1 {

class Human : public engine::Behaviour {
  public:
    static constexpr int PLAYER_LAYER = 7;
    static constexpr int BOT_LAYER = 8;
    static constexpr int RAGDOLL_LAYER = 11;

    engine::Ref<engine::GameObject> GoBlood;
    float RunSpeed = 4.0f;  // units per second
    // A ragdoll whose body has fallen below this height is out of sight in the void: it leaves physics and
    // is hidden (the figure stays dead). The lowest float: never.
    float OutOfSightHeight = -std::numeric_limits<float>::max();
    engine::Ref<::RagdollSwitcher> RagdollSwitcher;
    engine::Ref<engine::Rigidbody> Rigidbody;
    engine::Ref<engine::Animator> Animator;
    engine::Ref<engine::Collider> Collider;

    Human();

    virtual bool IsDead() const = 0;

    // One frame's run: turns along the step and moves by it.
    void MoveByDirection(engine::Vec3 direction);
    // Every rigid body of the figure's object and its active descendants but the main one.
    std::vector<engine::Rigidbody*> GetRigidbodies() const;
    // The ragdoll's parts take part in physics only while it is on: an animated figure's limbs touch nothing
    // here, and thirteen figures' limbs kept in the world would cost every physics step.
    void EnableRagdoll();
    void DisableRagdoll();
    void TurnOnTrigger();
    void TurnOffTrigger();
    // Keeps the figure on the intact cell under it (riding the cell as it shakes); false over no intact cell.
    bool UpdateStandOnFloor1();
    void OnIdleAnimEnter();
    void OnRunAnimEnter();
    void OnRunAnimExit();
    void OnSweepFallAnimEnter();
    void OnVictoryAnimEnter();

    void onCreate() override;
    void onLateUpdate() override;

  protected:
    void SetRagdollPartsInWorld(bool inWorld);
    // The forward axis along `direction`, unless it is (nearly) zero.
    void FaceAlong(engine::Vec3 direction);
    void SetHeight(float y);

    int animatorKeyIdle = 0;
    int animatorKeyIsRunning = 0;
    int animatorKeySweepFall = 0;
    int animatorKeyVictory = 0;
    bool ragdollOn_ = false;
};

}  // namespace Game1
