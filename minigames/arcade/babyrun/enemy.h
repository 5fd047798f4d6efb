#pragma once
// A lunging figure of Baby Run, one per lane, riding the carrier behind the runner. Sent to lunge, it steps
// forward along its lane, bites (the bite's timing is the animation's, see attack.h), and steps back to its
// place; a bite that finds the runner in its area ends the run. Past the finish marker it collapses.
//
// States: Idle (after the runner's death), MoveForward (at its place), MoveUp (lunging), Attack (biting),
// MoveDown (stepping back), Die (collapsed).
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/curve.h"
#include "platform/math/types.h"

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
}  // namespace engine
class BabyRun_AttackArea;
class BabyRun_Player;

class BabyRun_Enemy : public engine::Behaviour {
  public:
    enum class MyState { Idle = 0, MoveForward = 1, MoveUp = 2, Attack = 3, MoveDown = 4, Die = 5 };

    engine::Ref<engine::Animator> Animator;  // float "Speed", triggers "Attack" and "Idle", upper layer 1
    engine::Ref<BabyRun_AttackArea> AttackArea;
    MyState MyStateVal = MyState::Idle;
    float AttackMoveDistance = 1;          // lunge length along local z
    float TimeAttackMoveUp = 0.8f;         // seconds of the lunge
    float TimeAttack = 0.5f;               // seconds from the start of the bite to its landing
    float TimeAttackMoveDown = 0.5f;       // seconds of the return
    engine::AnimationCurve MoveUpCurve;    // lunge progress 0 .. 1 to the float "Speed"
    engine::AnimationCurve MoveDownCurve;  // return progress 0 .. 1 to the float "Speed"
    engine::Ref<engine::GameObject> EffectDead;
    float LocalPosZ = -2;  // its resting local z
    float counter = 0;
    engine::Vec3 cachePos{0, 0, 0};  // local position at the start of a lunge or return
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;

    // Takes its place in lane `index`: bodies kinematic, area hidden.
    void Init(int index);
    void StartGame();
    void SetMyState(MyState state);
    // True when the runner stands in this figure's bite area.
    bool CheckAttack(const BabyRun_Player& character) const;
    // Animation off, every body free under physics, pushed by `force`.
    void Ragdoll(engine::Vec3 force);
    // Collapses once its world z reaches the finish marker's.
    void UpdateRagdoll();
    void UpdateAttack(float normalizedTime);
    // The bite lands (called by the bite's animation).
    void AttackDone();

    void onUpdate() override;

    static const char* StateName(MyState state);

  private:
    void Step(float seconds, float toZ, const engine::AnimationCurve& speed);
    void ShowArea(bool shown);
};
