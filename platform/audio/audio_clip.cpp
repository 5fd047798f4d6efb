/*
 * Quantises float samples to 16 bits once, in the constructor; reads divide by the same full scale
 * to return floats.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/log.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples) : name_(std::move(name)) {
    size_t broken = 0;
    pcm_.reserve(samples.size());
    for (float s : samples) {
        // Tested before the clamp, which would let NaN through and turn infinity into a full-scale
        // sample.
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++broken;
        }
        // Halves round away from zero: 0.5 scales to 16383.5 and is stored as 16384.
        pcm_.push_back(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * kFullScale)));
    }
    if (broken > 0)
        log::warn("audio: clip '" + name_ + "' had " + std::to_string(broken) +
                  " samples that were not numbers; they play as silence");
}

std::vector<float> AudioClip::samples() const {
    std::vector<float> out(pcm_.size());
    for (size_t i = 0; i < pcm_.size(); ++i) out[i] = sample(i);
    return out;
}

// Stored values stay within ±32767, so the result never exceeds 1.
float AudioClip::peak() const {
    int peak = 0;
    for (int16_t s : pcm_) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / kFullScale;
}

}  // namespace engine
