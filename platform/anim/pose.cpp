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
    const JointPose rest;
    for (const JointPose& ja : a.joints_) {
        const JointPose* jb = b.find(ja.joint);
        const JointPose& to = jb ? *jb : rest;
        out.joints_.push_back(
            JointPose{ja.joint, slerp(ja.rotation, to.rotation, weight), lerp(ja.offset, to.offset, weight)});
    }
    for (const JointPose& jb : b.joints_) {
        if (a.find(jb.joint)) continue;
        out.joints_.push_back(JointPose{jb.joint, slerp(rest.rotation, jb.rotation, weight),
                                        lerp(rest.offset, jb.offset, weight)});
    }
}

void Pose::overlay(const Pose& over, float weight) {
    for (const JointPose& j : over.joints_) {
        JointPose& mine = entry(j.joint);
        mine.rotation = slerp(mine.rotation, j.rotation, weight);
        mine.offset = lerp(mine.offset, j.offset, weight);
    }
}

}  // namespace engine
