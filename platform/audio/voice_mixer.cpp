/*
 * Keeps the playing voices in a map by id and turns them into one block of stereo output per `mix`
 * call. The control methods only edit a voice's entry and `mix` reads it, all under one mutex, so
 * a change made during a block is heard from the next one. The limiter's gain carries over from
 * block to block.
 */
#include "platform/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"

namespace engine {
namespace {

constexpr double kReleaseSeconds = 0.1;

}  // namespace

// Share of the remaining gap closed per frame: about 0.0002 at 48000 Hz, leaving some 37% of it
// after 0.1 s.
VoiceMixer::VoiceMixer(int frequency)
    : release_(static_cast<float>(1.0 - std::exp(-1.0 / (kReleaseSeconds * std::max(1, frequency))))) {}

void VoiceMixer::start(uint64_t id, Samples samples, size_t from, bool loop, float left, float right) {
    std::lock_guard lock(mutex_);
    if (!samples) {
        // A null clip removes the voice, so `mix` can dereference every stored pointer.
        voices_.erase(id);
        return;
    }
    voices_[id] = Voice{std::move(samples), from, loop, false, left, right};
}

void VoiceMixer::stop(uint64_t id) {
    std::lock_guard lock(mutex_);
    voices_.erase(id);
}

void VoiceMixer::pause(uint64_t id) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(id); it != voices_.end()) it->second.paused = true;
}

void VoiceMixer::resume(uint64_t id) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(id); it != voices_.end()) it->second.paused = false;
}

void VoiceMixer::setGains(uint64_t id, float left, float right) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(id); it != voices_.end()) {
        it->second.left = left;
        it->second.right = right;
    }
}

void VoiceMixer::loopFromStart(uint64_t id) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(id); it != voices_.end()) {
        // A voice already looping keeps its place.
        if (!it->second.loop) it->second.position = 0;
        it->second.loop = true;
    }
}

size_t VoiceMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void VoiceMixer::mix(int16_t* out, size_t frames) {
    std::lock_guard lock(mutex_);
    sum_.assign(frames * 2, 0.0f);
    for (auto& [id, voice] : voices_) {
        const std::vector<int16_t>& in = *voice.samples;
        if (voice.paused || in.empty()) continue;
        for (size_t f = 0; f < frames; ++f) {
            if (voice.position >= in.size()) {
                // A finished voice adds silence but stays in the map, still counted, until `stop`.
                if (!voice.loop) break;
                voice.position = 0;
            }
            const float s = static_cast<float>(in[voice.position++]) / AudioClip::kFullScale;
            sum_[2 * f] += s * voice.left;
            sum_[2 * f + 1] += s * voice.right;
        }
    }
    for (size_t f = 0; f < frames; ++f) {
        const float peak = std::max(std::abs(sum_[2 * f]), std::abs(sum_[2 * f + 1]));
        const float wanted = peak > kCeiling ? kCeiling / peak : 1.0f;
        // The gain drops at once but recovers gradually: a peak of 1.96 needs 0.98 / 1.96 = 0.5.
        // Both channels share it, which keeps the stereo balance.
        gain_ = wanted < gain_ ? wanted : gain_ + (wanted - gain_) * release_;
        for (int c = 0; c < 2; ++c) {
            const float v = std::clamp(sum_[2 * f + c] * gain_, -1.0f, 1.0f);
            out[2 * f + c] = static_cast<int16_t>(std::lround(v * 32767.0f));
        }
    }
}

}  // namespace engine
