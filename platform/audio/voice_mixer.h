#pragma once
// The sound device's mix: sums the sounding voices into interleaved 16-bit stereo with headroom. Voices are
// summed in floating point and a peak limiter brings a sum that would pass full scale back into range (at
// once where it would clip, letting go over a tenth of a second), so many clips at once never clip, while
// a single voice within range passes untouched. Safe to call from the device's thread while the game's
// thread starts, stops and moves voices.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {

class VoiceMixer {
  public:
    // Mono, at the device's rate, 16-bit: AudioClip::kFullScale to a sample of 1.
    using Samples = std::shared_ptr<const std::vector<int16_t>>;

    // The limiter keeps every output sample at or under this fraction of full scale.
    static constexpr float kCeiling = 0.98f;

    explicit VoiceMixer(int frequency);

    // Starts (or restarts) voice `id` on `samples` from frame `from`; a looping voice wraps to the start.
    void start(uint64_t id, Samples samples, size_t from, bool loop, float left, float right);
    void stop(uint64_t id);
    void pause(uint64_t id);
    void resume(uint64_t id);
    void setGains(uint64_t id, float left, float right);
    // From here the voice loops its samples from their start (looping was switched on, or its tail ended).
    void loopFromStart(uint64_t id);
    size_t voiceCount() const;

    // Fills `frames` stereo frames (2 samples each) of `out`.
    void mix(int16_t* out, size_t frames);

  private:
    struct Voice {
        Samples samples;
        size_t position = 0;
        bool loop = false;
        bool paused = false;
        float left = 1, right = 1;
    };

    mutable std::mutex mutex_;
    std::unordered_map<uint64_t, Voice> voices_;
    std::vector<float> sum_;  // the block being mixed, before the limiter
    float gain_ = 1;          // the limiter's gain now
    float release_;           // how far the gain goes back toward 1 each frame
};

}  // namespace engine
