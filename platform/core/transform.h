#pragma once
// Transform: position, rotation and scale of an object, local to its parent, and the hierarchy seen
// from the transform side. Every GameObject has exactly one, created with it.
//
// World is left-handed and y-up; Euler angles are degrees, applied z, then x, then y. Local Euler angles
// read back exactly as they were last set (until the rotation is changed another way), so code that
// eases an angle toward a target never sees a jump from -0.1 to 359.9.
#include <cstdint>
#include <string_view>

#include "platform/core/component.h"
#include "platform/math/types.h"

namespace engine {

enum class Space { Self, World };

class Transform final : public Component {
  public:
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        markWorldChanged();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        markWorldChanged();
    }
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 degrees);

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 degrees);
    Vec3 lossyScale() const;
    void setPositionAndRotation(Vec3 position, Quat rotation);

    Vec3 forward() const;             // +z of this object in world space
    Vec3 up() const;                  // +y
    Vec3 right() const;               // +x
    void setForward(Vec3 direction);  // rotates so +z points along `direction` (world up kept as up)
    void setUp(Vec3 direction);       // rotates so +y points along `direction` (smallest turn)

    // Kept from the last ask and worked out again only after this transform or one above it changed.
    Mat4 localToWorldMatrix() const { return world(); }
    // Moves on (to a number no other transform of the run had) each time the world matrix is worked out
    // again, so a cache of something placed by it knows when to refresh.
    uint64_t worldRevision() const {
        world();
        return worldRevision_;
    }
    Mat4 worldToLocalMatrix() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const;  // rotation only
    Vec3 inverseTransformDirection(Vec3 world) const;

    void translate(Vec3 offset, Space space = Space::Self);
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void rotateAround(Vec3 axis, float degrees, Space space = Space::Self);
    void lookAt(Vec3 worldTarget, Vec3 worldUp = {0, 1, 0});
    void lookAt(const Transform& target, Vec3 worldUp = {0, 1, 0}) { lookAt(target.position(), worldUp); }

    // Hierarchy.
    Transform* parent() const;
    // Moves this object under `parent` (null: a root of its scene). With `worldPositionStays` the world
    // pose is kept, else the local pose is. Later siblings shift down by one in the old parent.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* child(int index) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    Transform* find(std::string_view path) const;
    Transform* root() const;
    bool isChildOf(const Transform& ancestor) const;
    // Detaches every child, keeping their world poses.
    void detachChildren();

  private:
    // Marks the world matrix of this transform and every one below it as out of date. A transform whose
    // matrix is out of date has all its descendants out of date too, so the walk stops at one.
    void markWorldChanged();
    const Mat4& world() const;

    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    Vec3 cachedEuler_{0, 0, 0};
    bool eulerCached_ = true;
    mutable Mat4 localToWorld_{1.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};  // kept with the world matrix
    mutable bool worldChanged_ = true;
    mutable uint64_t worldRevision_ = 0;
};

}  // namespace engine
