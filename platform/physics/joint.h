#pragma once
// Joint: ties the Rigidbody on its own object to `connectedBody` (or to the world when that is empty), as
// the limbs of a ragdoll are tied together. The joint holds while both bodies are in the world; the two
// bodies it ties never collide with each other.
//
// The anchor and the axis are in this object's own space; the bodies' poses when the joint is made are its
// rest pose. Settings take effect when the joint is (re)enabled.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct JointRecord;
}

enum class JointType {
    ConeTwist,  // a shoulder or a hip: swings inside a cone around `axis` and twists about it
    Hinge,      // an elbow or a knee: turns about `axis` between lowerLimit and upperLimit
    Fixed,      // no relative motion
};

class Joint final : public Component {
  public:
    JointType type = JointType::ConeTwist;
    Ref<Rigidbody> connectedBody;
    Vec3 anchor{0, 0, 0};
    Vec3 axis{1, 0, 0};
    // Degrees. Cone-twist: the two half-angles of the swing cone and the twist either way.
    float swingLimit1 = 45.0f;
    float swingLimit2 = 45.0f;
    float twistLimit = 20.0f;
    // Degrees, hinge only.
    float lowerLimit = -90.0f;
    float upperLimit = 0.0f;

    ~Joint() override;
    // True while the joint is in force.
    bool isConnected() const;

    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsWorld;
    physics_detail::JointRecord* record_ = nullptr;  // while the tie is made
    bool broken_ = false;  // its connected body went away; made again only when re-enabled
};

}  // namespace engine
