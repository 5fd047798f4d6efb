#pragma once
// A sound the game can play: mono samples at 44100 Hz, made once (synthesised at start) and shared by
// every voice that plays it through `std::shared_ptr<const AudioClip>`. A clip never changes after it is
// made. The samples are kept as 16-bit values, as the device plays them (half the memory of floats; the
// music is most of it), and read back as floats in [-1, 1].
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr float kFullScale = 32767.0f;  // the stored value of a sample of 1

    // Takes the samples as they are, except that values outside [-1, 1] are clamped and NaN or infinite ones
    // become silence (with one warning line), so a faulty generator never reaches the speaker as noise.
    AudioClip(std::string name, std::vector<float> samples);

    const std::string& name() const { return name_; }
    // The stored samples, `kFullScale` to a sample of 1.
    const std::vector<int16_t>& pcm() const { return pcm_; }
    float sample(size_t i) const { return static_cast<float>(pcm_[i]) / kFullScale; }
    // Every sample as a float (a copy: for making other clips from this one, and for checks).
    std::vector<float> samples() const;
    size_t sampleCount() const { return pcm_.size(); }
    // Length in seconds.
    float length() const { return static_cast<float>(lengthSeconds()); }
    double lengthSeconds() const { return static_cast<double>(pcm_.size()) / kSampleRate; }
    // Largest absolute sample value (0 for silence).
    float peak() const;

  private:
    std::string name_;
    std::vector<int16_t> pcm_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
