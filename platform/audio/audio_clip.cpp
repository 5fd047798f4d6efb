/*
 * Cleans a clip's samples once, in the constructor, so peak() and later readers meet only finite
 * values.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {
    size_t broken = 0;
    for (float& s : samples_) {
        // Tested before clamping: a NaN would pass through std::clamp unchanged, and an infinity
        // would become a full-scale sample.
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++broken;
        } else {
            s = std::clamp(s, -1.0f, 1.0f);
        }
    }
    if (broken > 0)
        log::warn("audio: clip '" + name_ + "' had " + std::to_string(broken) +
                  " samples that were not numbers; they play as silence");
}

float AudioClip::peak() const {
    float peak = 0.0f;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

}  // namespace engine
