#pragma once
// Ragdoll: switches a figure between its animation and free physics.
//
// The body parts are Rigidbodies (with colliders, tied to their neighbours by joints) that stay kinematic
// while the figure is animated, so they follow the pose and other bodies can hit them. setRagdoll(true)
// disables the figure's Animator (the pose stays as it was) and sets every part free under gravity;
// setRagdoll(false) makes the parts kinematic again, stands the figure up where its hips lie (the root
// moves there, upright, keeping its heading; the parts go back to their standing pose) and enables the
// Animator, which carries on from its current state. The pushes that throw the figure are the caller's:
// bodies() lists the parts in child order for that.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {

class Rigidbody;
class Transform;

class Ragdoll final : public Component {
  public:
    // A body part; its object's local pose now is the pose it stands back in.
    void addPart(Rigidbody& part);
    // The part whose position says where the figure lies.
    void setHips(Transform& hips);

    void setRagdoll(bool on);
    bool isRagdoll() const { return ragdoll_; }

    // The live part bodies, in the order they were added (the figure adds them in child order).
    std::vector<Rigidbody*> bodies() const;
    // Puts every part on a physics layer (e.g. one that does not collide with the figure's own collider).
    void setPartLayer(int layer);

  private:
    struct Part {
        Ref<Rigidbody> body;
        Vec3 restPosition;
        Quat restRotation;
    };
    void standUp();
    float groundBelow(Vec3 point) const;

    std::vector<Part> parts_;
    Ref<Transform> hips_;
    bool ragdoll_ = false;
};

}  // namespace engine
