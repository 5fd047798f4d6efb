#pragma once
// Switches a figure between its animation and free physics: animated, its body parts are kinematic and
// follow the pose; as a ragdoll the animation stops and the parts fall freely. The pushes that throw the
// figure are the caller's.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

class RagdollSwitcher : public engine::Behaviour {
  public:
    engine::Ref<engine::Animator> animator;                   // may be empty
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;  // one per body part; set before switching

    void SetData(engine::Animator* animator, const std::vector<engine::Rigidbody*>& rigidbodies);
    // True: the animation off and every part physics-driven; false: the parts kinematic, the animation on.
    void SetRagdoll(bool enableValue);
    void EnableRagdoll() { SetRagdoll(true); }
    void DisableRagdoll() { SetRagdoll(false); }
};
