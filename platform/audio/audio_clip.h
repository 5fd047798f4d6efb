#pragma once
// A sound the game can play: mono float samples at 44100 Hz, made once (synthesised at start) and shared by
// every voice that plays it through `std::shared_ptr<const AudioClip>`. A clip never changes after it is
// made.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    static constexpr int kSampleRate = 44100;

    // Takes the samples as they are, except that values outside [-1, 1] are clamped and NaN or infinite ones
    // become silence (with one warning line), so a faulty generator never reaches the speaker as noise.
    AudioClip(std::string name, std::vector<float> samples);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    size_t sampleCount() const { return samples_.size(); }
    // Length in seconds.
    float length() const { return static_cast<float>(lengthSeconds()); }
    double lengthSeconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }
    // Largest absolute sample value (0 for silence).
    float peak() const;

  private:
    std::string name_;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
