#pragma once
// The audio module of the engine: keeps the enabled voices and listeners, advances every voice's time once
// a frame (after the late updates, on the unscaled frame time), works out each voice's loudness and pan
// from its position relative to the active listener, and hands that to the backend.
//
// The backend is the silent NullAudioBackend until a windowed run installs the device backend
// (installMixerBackend in mixer_backend.h). Made on first use: `Engine::ensureSystem<AudioSystem>()`.
#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/math/types.h"

namespace engine {

class AudioListener;

struct ListenerPose {
    Vec3 position{0, 0, 0};
    Vec3 right{1, 0, 0};
};

// Distance attenuation from 0 to 1 for a source at `distance` (see audio_source.h for the two curves).
// A minDistance below 0.01 counts as 0.01 and a maxDistance below minDistance as minDistance.
float rollOffGain(AudioRollOff rollOff, float minDistance, float maxDistance, float distance);
// The mix of a source: its volume, attenuated and panned by its position relative to `listener` in the
// measure of its spatialBlend; with no listener, the 2D mix (volume, centred).
VoiceMix spatialMix(const AudioSource& source, Vec3 sourcePosition, const ListenerPose* listener);

class AudioSystem final : public System {
  public:
    AudioSystem();
    ~AudioSystem() override;

    // Swaps the backend; voices that are sounding carry on in the new one from where they are.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    // The active listener (the first still enabled of those that became active), or null.
    AudioListener* activeListener() const;
    // Enabled voices in the order they became enabled.
    const std::vector<AudioSource*>& sources() const { return sources_; }
    // How many voices are playing (not paused) right now.
    int playingCount() const;
    // The mix the source gets this frame.
    VoiceMix mixFor(const AudioSource& source) const;

    int order() const override { return system_order::kAudio; }
    void lateUpdate() override;
    void shutdown() override;
    // The device would play on by itself: a game in the background is silent and resumes where it stopped.
    void backgroundChanged(bool inBackground) override;

    // Called by the components.
    void addSource(AudioSource& source);
    void removeSource(AudioSource& source);
    void addListener(AudioListener& listener);
    void removeListener(AudioListener& listener);
    void voiceStarted(AudioSource& source);
    void voiceStopped(AudioSource& source);
    void voicePaused(AudioSource& source);
    void voiceResumed(AudioSource& source);
    void voiceMoved(AudioSource& source);

    // The system of the current engine, made if needed; null when no engine runs.
    static AudioSystem* current();
    // The system of the current engine if it exists; never makes one.
    static AudioSystem* currentIfMade();

  private:
    VoiceStart startOf(const AudioSource& source) const;

    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
};

}  // namespace engine
