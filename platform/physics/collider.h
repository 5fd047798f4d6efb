#pragma once
// Colliders: the solid (or trigger) shapes of an object. A collider belongs to the nearest enabled
// Rigidbody on its own object or a parent (it is then one part of that body); without one it is static and
// follows its object wherever scripts, tweens or agents put it.
//
// Shapes are given in the object's own space (centre offset included) and scaled by the object's world
// scale. Changing a shape, the trigger flag or the enabled flag takes effect before the next physics step.
// A trigger senses what enters it (onTriggerEnter) but never pushes or stops anything.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/math/bounds.h"
#include "platform/math/types.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;

namespace physics_detail {
struct Body;
}

// A collider's shape in plain numbers, before the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};   // box
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule, end to end
    int direction = 1;    // capsule axis: 0 = x, 1 = y, 2 = z
};

class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    // Switching takes effect before the next physics step; an overlap that goes on is reported anew as the
    // other kind of contact.
    void setIsTrigger(bool trigger);

    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);

    // The Rigidbody this collider is a part of (on its object or a parent), or null when it is static.
    Rigidbody* attachedRigidbody() const;
    // The axis-aligned box around the collider in world space, from its object's current pose.
    Bounds bounds() const;

    // The shape before scaling.
    virtual ColliderShape shape() const = 0;

    void onEnable() override;
    void onDisable() override;

  protected:
    Collider() = default;
    // A size or a centre changed.
    void shapeChanged();

  private:
    friend class PhysicsWorld;
    Vec3 center_{0, 0, 0};
    bool isTrigger_ = false;
    physics_detail::Body* body_ = nullptr;  // the physics body this collider is a part of, while it is in one
};

class BoxCollider final : public Collider {
  public:
    Vec3 size() const { return size_; }
    void setSize(Vec3 size);
    ColliderShape shape() const override;

  private:
    Vec3 size_{1, 1, 1};
};

class SphereCollider final : public Collider {
  public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    ColliderShape shape() const override;

  private:
    float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
  public:
    enum Direction { XAxis = 0, YAxis = 1, ZAxis = 2 };

    float radius() const { return radius_; }
    void setRadius(float radius);
    // End to end, caps included; never less than twice the radius.
    float height() const { return height_; }
    void setHeight(float height);
    int direction() const { return direction_; }
    void setDirection(int axis);
    ColliderShape shape() const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = YAxis;
};

}  // namespace engine
