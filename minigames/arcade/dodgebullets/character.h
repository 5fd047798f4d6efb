#pragma once
// The figures of Dodge Bullets: the player, steered by the joystick, and the enemies that wander the arena
// on their own. A figure hit by a ball in play is thrown as a ragdoll and is out (IsDead); the player can be
// revived, standing up again with two seconds of protection from hits.
//
// States: Idle → (StartGame) Run for an enemy → (hit) Ragdoll; the player Idle → (hit) Ragdoll →
// (Revive) Immortal for ProtectionSeconds → Idle. Each figure walks on its navigation agent; its animation
// float "Speed" follows the agent's speed.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Ragdoll;
class Rigidbody;
}  // namespace engine
class Dodge_Bullets_CannonBall;

class Dodge_Bullets_Character : public engine::Behaviour {
  public:
    enum class MyState { Idle = 0, Run = 1, Win = 2, Ragdoll = 3, Immortal = 4 };

    engine::Ref<engine::Animator> Animator;  // the figure's animation state machine
    engine::Ref<engine::NavMeshAgent> NavAgent;
    engine::Ref<engine::Ragdoll> RagdollSwitch;  // switches the figure between animation and physics
    engine::Vec3 Des{0, 0, 0};                   // the current destination
    MyState MyStateVal = MyState::Idle;
    bool IsDead = false;
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;  // every body of the figure, from creation
    float HitRadius = 0.35f;  // how far from its feet' vertical a ball's centre touches it (plus the ball's)
    float HitHeight = 1.8f;   // the height a ball can touch it up to

    // Play begins: the figure is in the game, its agent walking.
    virtual void StartGame();
    virtual void SetMyState(MyState state);
    // The level is won: the figure stops and dances.
    virtual void Win();
    // A ball touched it.
    virtual void Behit(const Dodge_Bullets_CannonBall& cannonBall) = 0;
    // Thrown by `force` as a ragdoll.
    void Ragdoll(engine::Vec3 force);

    // Collects the figure's bodies and makes them kinematic.
    void onCreate() override;

    static const char* StateName(MyState state);

  protected:
    // The shared part of a hit: refused outside play or when already out (or when `protectedNow`).
    bool TakeHit(const Dodge_Bullets_CannonBall& cannonBall, bool protectedNow);
    // The animation's "Speed" from the agent's velocity.
    void ShowSpeed();
};

class Dodge_Bullets_Player final : public Dodge_Bullets_Character {
  public:
    static constexpr float ProtectionSeconds = 2.0f;
    float counterImmortal = 0;                   // seconds of protection left
    engine::Ref<engine::GameObject> Protection;  // shown while protected (the revive's glow)
    engine::Vec3 HitPoint{0, 0, 0};              // where the ball that threw it last struck (world)

    void StartGame() override;
    void SetMyState(MyState state) override;
    void Behit(const Dodge_Bullets_CannonBall& cannonBall) override;
    // Joystick axes: at least 0.1 of deflection walks 3 units ahead in that direction, less stops.
    void SetData(engine::Vec2 vector2);
    // Stands up again, protected for two seconds.
    void Revive();

    void onUpdate() override;
    void onLateUpdate() override;
};

class Dodge_Bullets_Enemy final : public Dodge_Bullets_Character {
  public:
    float TimeRandom = 1.5f;  // seconds between new wander targets
    float Radius = 4.0f;      // how far a wander target may lie
    float counter = 0;        // seconds to the next target

    void StartGame() override;
    void Behit(const Dodge_Bullets_CannonBall& cannonBall) override;

    void onUpdate() override;
};
