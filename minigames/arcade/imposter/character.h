#pragma once
// A figure of Imposter, the player's or one of the crowd: it walks on a navigation agent, bites whatever
// comes into the area in front of it (the bite's timing is the animation's, see attack.h), and vanishes in
// an effect when it is bitten.
//
// States: Idle, Run (wandering), Attack (biting, standing still), Die, Win, Immortal (the player's two
// seconds of protection after a revive).
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
}  // namespace engine
class Imposter_AttackArea;

class Imposter_Character : public engine::Behaviour {
  public:
    enum class MyState { Idle = 0, Run = 1, Attack = 2, Die = 3, Win = 4, Immortal = 5 };

    engine::Ref<engine::Animator> Animator;  // floats "Speed" and "SpeedAttack", bool "Attack"
    engine::Ref<engine::NavMeshAgent> NavAgent;
    engine::Vec3 Des{0, 0, 0};  // where it is heading
    MyState MyStateVal = MyState::Idle;
    bool IsDead = false;
    engine::Ref<Imposter_AttackArea> AttackArea;
    float TimeAttack = 0.35f;   // seconds from the start of a bite to its landing
    float KillScaleUp = 0.06f;  // the player's growth per kill
    int CurKill = 0;
    engine::Ref<engine::GameObject> EffectDead;  // shown where the figure vanished

    // Play begins: alive, on the floor.
    virtual void StartGame();
    virtual void SetMyState(MyState state);
    // The bite lands (called by the bite's animation).
    virtual void AttackDone() {}
    // The level is won: the figure stops where it is.
    virtual void Win();
    virtual void Die() {}
    virtual void Revive() {}
    // The bite's progress (0 .. 1) for the area's marker.
    void UpdateAttack(float normalizedTime);

    static const char* StateName(MyState state);

  protected:
    // The vanish: the effect stays where the figure stood (moved under the figure's parent and shown), the
    // figure's object goes inactive.
    void Vanish();
    engine::Vec3 Position() const;
};
