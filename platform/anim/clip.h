#pragma once
// A Clip is a named procedural pose over time: a length, whether it loops, and a function that writes the
// pose of named joints at a time. Clips are plain values, cheap to copy and shared by every animator that
// plays them; the function must not keep per-figure state.
#include <functional>
#include <string>

#include "platform/anim/pose.h"

namespace engine {

struct Clip {
    using Sampler = std::function<void(float time, Pose& out)>;

    std::string name;
    float length = 1;   // seconds at speed 1
    bool loop = false;  // the default of a state that plays this clip
    Sampler sample;     // empty: the clip leaves every joint at rest

    Clip() = default;
    Clip(std::string name, float length, bool loop, Sampler sample)
        : name(std::move(name)), length(length), loop(loop), sample(std::move(sample)) {}

    bool empty() const { return !sample; }
    // Clears `out`, then writes the pose at `time` seconds (wrapped into the clip for a loop, held at
    // the ends otherwise).
    void evaluate(float time, Pose& out) const;
    void evaluate(float time, bool looping, Pose& out) const;
};

}  // namespace engine
