/*
 * Maps a playback time into the clip's range and runs its sampler.
 */
#include "platform/anim/clip.h"

#include "platform/math/math.h"

namespace engine {

void Clip::evaluate(float time, Pose& out) const {
    evaluate(time, loop, out);
}

void Clip::evaluate(float time, bool looping, Pose& out) const {
    out.clear();
    if (!sample) return;
    // Written as a negation so a NaN length also takes this branch.
    if (!(length > 0.0f)) {
        sample(0.0f, out);
        return;
    }
    sample(looping ? repeat(time, length) : clampf(time, 0.0f, length), out);
}

}  // namespace engine
