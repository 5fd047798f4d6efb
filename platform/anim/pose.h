#pragma once
// A Pose: local rotations (and optional position offsets) of named joints, relative to each joint's rest
// pose (the local pose it had when an animator first bound it). A joint that a pose does not name stays at
// rest; the identity rotation with no offset is the rest pose itself.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/types.h"

namespace engine {

struct JointPose {
    std::string joint;
    int id = 0;  // hash of the name, compared before the name itself
    Quat rotation{1, 0, 0, 0};
    Vec3 offset{0, 0, 0};  // added to the rest position
    // How much of this entry counts (1: all of it). A blend toward a pose that does not name the joint
    // lowers it, so that what lies below (rest, or the layers beneath) shows through by the rest.
    float weight = 1;
};

class Pose {
  public:
    // Sets the rotation of `joint` (keeping any offset it already has).
    void setRotation(std::string_view joint, Quat rotation);
    // Sets the rotation from Euler degrees (z, then x, then y, as everywhere in the game).
    void setEuler(std::string_view joint, Vec3 degrees);
    // Sets the position offset of `joint` from its rest position.
    void setOffset(std::string_view joint, Vec3 offset);

    // The entry of `joint`, or null when this pose leaves it at rest.
    const JointPose* find(std::string_view joint) const;
    const std::vector<JointPose>& joints() const { return joints_; }
    bool empty() const { return joints_.empty(); }
    // Forgets every joint (keeping the memory, so a pose reused each frame does not allocate).
    void clear() { joints_.clear(); }

    // out = a blended toward b by weight (0: a, 1: b). A joint named by only one side keeps that side's
    // values with its weight scaled (by 1 - weight for a, by weight for b). `out` may be neither a nor b.
    static void blend(const Pose& a, const Pose& b, float weight, Pose& out);
    // Turns partial entries into plain ones over the rest pose: each joint moves from rest toward its
    // values by its weight × `weight`, and its weight becomes 1. How the lowest layer meets the rest pose.
    void settleOnRest(float weight = 1);
    // Moves every joint that `over` names toward it by `weight` × that entry's weight (joints it leaves
    // out are kept; a joint missing here starts from rest): how an upper layer lays its pose over the
    // layers below. Call on a settled pose.
    void overlay(const Pose& over, float weight);

  private:
    JointPose& entry(std::string_view joint);
    const JointPose* find(std::string_view joint, int id) const;
    std::vector<JointPose> joints_;
};

}  // namespace engine
