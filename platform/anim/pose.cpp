#include "platform/anim/pose.h"

#include "platform/math/math.h"

namespace engine {

JointPose& Pose::entry(std::string_view joint) {
    for (JointPose& j : joints_)
        if (j.joint == joint) return j;
    joints_.push_back(JointPose{std::string(joint)});
    return joints_.back();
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
    for (const JointPose& j : joints_)
        if (j.joint == joint) return &j;
    return nullptr;
}

void Pose::blend(const Pose& a, const Pose& b, float weight, Pose& out) {
    out.clear();
    const float w = clamp01(weight);
    for (const JointPose& ja : a.joints_) {
        const JointPose* jb = b.find(ja.joint);
        if (!jb) {
            out.joints_.push_back(JointPose{ja.joint, ja.rotation, ja.offset, ja.weight * (1 - w)});
            continue;
        }
        out.joints_.push_back(JointPose{ja.joint, slerp(ja.rotation, jb->rotation, w),
                                        lerp(ja.offset, jb->offset, w),
                                        lerpUnclamped(ja.weight, jb->weight, w)});
    }
    for (const JointPose& jb : b.joints_)
        if (!a.find(jb.joint))
            out.joints_.push_back(JointPose{jb.joint, jb.rotation, jb.offset, jb.weight * w});
}

void Pose::settleOnRest(float weight) {
    const Quat rest{1, 0, 0, 0};
    for (JointPose& j : joints_) {
        const float w = clamp01(j.weight * weight);
        j.rotation = slerp(rest, j.rotation, w);
        j.offset *= w;
        j.weight = 1;
    }
}

void Pose::overlay(const Pose& over, float weight) {
    for (const JointPose& j : over.joints_) {
        const float w = clamp01(weight * j.weight);
        if (w <= 0) continue;
        JointPose& mine = entry(j.joint);
        mine.rotation = slerp(mine.rotation, j.rotation, w);
        mine.offset = lerp(mine.offset, j.offset, w);
    }
}

}  // namespace engine
