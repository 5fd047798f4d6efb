#pragma once
// A member of either tug-of-war team: a figure whose main body stands kinematic on the rope while it pulls,
// falls when it is dragged into the gap, and goes limp (a ragdoll) when it lands on what lies below the
// gap or when an ending blows the teams up.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace Game13 {

class PullCharacter : public engine::Behaviour {
  public:
    static constexpr const char* kBreakTag = "break";  // what a falling member breaks on

    engine::Ref<engine::Rigidbody> Rigidbody;                    // the member's main body
    engine::Ref<engine::Animator> Animator;                      // "Pull", "Fall", "Victory"
    engine::Ref<engine::Collider> Collider;                      // the main body's collider
    std::vector<engine::Ref<engine::Rigidbody>> ArrRigidbodies;  // the ragdoll's parts
    engine::Ref<engine::GameObject> GOBlood;                     // hidden until the member breaks
    engine::Ref<engine::AudioSource> Audio;                      // the member's own voice

    // Off: the animation plays and the parts follow it, kinematic. On: the animation stops and the parts
    // fly free, taking the main body's speed; the main body then stays where it is, as the parts are
    // what is seen. Switching it on again leaves the parts as they lie.
    void SetRagdoll(bool val);
    bool IsRagdoll() const { return ragdoll_; }
    // The ragdoll switched on and the blood shown.
    void Break();
    bool Broken() const { return broken_; }

    void onStart() override;
    void onCollisionEnter(const engine::Collision& collision) override;

  private:
    bool ragdoll_ = false;
    bool broken_ = false;
};

}  // namespace Game13
