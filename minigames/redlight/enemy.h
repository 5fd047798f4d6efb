#pragma once
// A computer runner on a navigation agent. Released (StartRun) it sets off after its delay toward its
// destination at a speed drawn from the enemy config; held (StopRun) it stands at once; shot (Die) it falls
// as a ragdoll and waits for the game manager to take it off the field. Within ArriveDistance of its
// destination it has arrived: it dances its run-out and leaves the roster.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Ragdoll;
class Rigidbody;
class Transform;
}  // namespace engine
class CharacterScroll;

namespace Game2 {

class CharacterAnimatorController;

class Enemy : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> movePos;  // the destination point, assigned at scene start
    engine::Ref<engine::NavMeshAgent> agent;
    std::vector<engine::Ref<engine::Rigidbody>> rbs;  // the ragdoll's bodies
    engine::Ref<engine::Ragdoll> ragdoll;
    float moveSpeed = 7.0f;  // replaced at each start of running
    bool reached = false;
    bool isDead = false;
    engine::Ref<engine::Animator> anim;
    bool canRun = false;  // true while held (stopped), false while released
    engine::Ref<CharacterAnimatorController> characterAnimatorController;
    engine::Ref<::CharacterScroll> characterScroll;
    float DeathPush = 2.5f;  // impulse that throws a shot runner backwards

    // Releases the runner: it starts running `delay` seconds later (a later StopRun does not cancel that).
    void StartRun(float delay);
    // Starts running now: the running animation and a fresh speed.
    void run();
    // Holds the runner where it stands.
    void StopRun();
    // Halts the agent at once: its own position as the destination, speed 0.
    void StopMoving();
    // Shot: falls and is scheduled for removal.
    void Die();
    // Sets every ragdoll body's kinematic flag and pushes it backwards by `force`; not kinematic means the
    // figure falls freely.
    void AddForce(bool kinematic, float force);

    void onCreate() override;
    void onUpdate() override;

  private:
    void LookUp();
};

}  // namespace Game2
