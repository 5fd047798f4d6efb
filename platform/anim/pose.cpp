/*
 * Keeps a pose as a flat list of joint entries and combines such lists. The setters find or add an
 * entry, so a joint is listed once. blend() lowers the weight of joints only one side names,
 * settleOnRest() uses those weights up against the rest pose, and overlay() can then lay further
 * poses on top.
 */
#include "platform/anim/pose.h"

#include "platform/anim/controller.h"
#include "platform/math/math.h"

namespace engine {
namespace {

// Slerp that skips the trigonometry at the ends, where poses spend most of their time.
Quat mix(Quat a, Quat b, float w) {
    if (w <= 0) return a;
    if (w >= 1) return b;
    return slerp(a, b, w);
}

}  // namespace

JointPose& Pose::entry(std::string_view joint) {
    const int id = animationHash(joint);
    // The returned reference points into the vector, so it holds only until another joint is
    // added.
    if (const JointPose* found = find(joint, id)) return const_cast<JointPose&>(*found);
    JointPose added;
    added.joint = std::string(joint);
    added.id = id;
    joints_.push_back(std::move(added));
    return joints_.back();
}

const JointPose* Pose::find(std::string_view joint, int id) const {
    for (const JointPose& j : joints_)
        if (j.id == id && j.joint == joint) return &j;
    return nullptr;
}

void Pose::setRotation(std::string_view joint, Quat rotation) {
    entry(joint).rotation = rotation;
}

void Pose::setEuler(std::string_view joint, Vec3 degrees) {
    entry(joint).rotation = eulerToQuat(degrees);
}

void Pose::setOffset(std::string_view joint, Vec3 offset) {
    entry(joint).offset = offset;
}

const JointPose* Pose::find(std::string_view joint) const {
    return find(joint, animationHash(joint));
}

void Pose::blend(const Pose& a, const Pose& b, float weight, Pose& out) {
    out.clear();
    const float w = clamp01(weight);
    for (const JointPose& ja : a.joints_) {
        const JointPose* jb = b.find(ja.joint, ja.id);
        JointPose& o = out.joints_.emplace_back(ja);
        if (!jb) {
            // The rotation is left whole and only the weight drops: at w = 0.25 a full entry keeps
            // 0.75, and settling later turns it three quarters of the way from rest.
            o.weight = ja.weight * (1 - w);
            continue;
        }
        o.rotation = mix(ja.rotation, jb->rotation, w);
        o.offset = lerp(ja.offset, jb->offset, w);
        o.weight = lerpUnclamped(ja.weight, jb->weight, w);
    }
    for (const JointPose& jb : b.joints_) {
        // Joints both poses name were already mixed in the first loop.
        if (a.find(jb.joint, jb.id)) continue;
        JointPose& o = out.joints_.emplace_back(jb);
        o.weight = jb.weight * w;
    }
}

void Pose::settleOnRest(float weight) {
    const Quat rest{1, 0, 0, 0};
    for (JointPose& j : joints_) {
        const float w = clamp01(j.weight * weight);
        j.rotation = mix(rest, j.rotation, w);
        j.offset *= w;
        // The weight is now contained in the values, so settling again at full weight changes
        // nothing.
        j.weight = 1;
    }
}

void Pose::overlay(const Pose& over, float weight) {
    for (const JointPose& j : over.joints_) {
        const float w = clamp01(weight * j.weight);
        if (w <= 0) continue;
        JointPose* mine = const_cast<JointPose*>(find(j.joint, j.id));
        if (!mine) {
            JointPose rest;
            rest.joint = j.joint;
            rest.id = j.id;
            mine = &joints_.emplace_back(std::move(rest));
        }
        // The weight of the entry below is not looked at, which is why this pose must be settled
        // first.
        mine->rotation = mix(mine->rotation, j.rotation, w);
        mine->offset = lerp(mine->offset, j.offset, w);
    }
}

}  // namespace engine
