#pragma once
// Where voices become sound. The AudioSystem keeps every voice's time itself and tells the backend what to
// start, stop, pause and how loud; a backend only renders. Voice ids are unique for the whole run.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"

namespace engine {

using VoiceId = uint64_t;

// What a voice sounds like this frame.
struct VoiceMix {
    float gain = 1.0f;  // 0..1: the source volume times the distance attenuation
    float pan = 0.0f;   // -1 = left only, 0 = centre, 1 = right only
};

struct VoiceStart {
    AudioClipPtr clip;       // never null
    double fromSeconds = 0;  // position in the clip to start at
    float pitch = 1.0f;      // playback speed
    bool loop = false;       // wrap at the end (back to the clip's start)
    VoiceMix mix;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual std::string name() const = 0;
    // Starts (or restarts) a voice.
    virtual void start(VoiceId id, const VoiceStart& start) = 0;
    virtual void stop(VoiceId id) = 0;
    virtual void pause(VoiceId id) = 0;
    virtual void resume(VoiceId id) = 0;
    // The voice's loudness and pan changed (called every frame for each sounding voice).
    virtual void setMix(VoiceId id, const VoiceMix& mix) = 0;
    // A voice went past its clip's end and wrapped to the start because it loops now.
    virtual void wrapped(VoiceId /*id*/) {}
};

// Renders nothing: the default, and what headless runs and tests use. Timing lives in the AudioSystem,
// so voices behave the same as with a device.
class NullAudioBackend final : public AudioBackend {
  public:
    std::string name() const override { return "null"; }
    void start(VoiceId, const VoiceStart&) override {}
    void stop(VoiceId) override {}
    void pause(VoiceId) override {}
    void resume(VoiceId) override {}
    void setMix(VoiceId, const VoiceMix&) override {}
};

}  // namespace engine
