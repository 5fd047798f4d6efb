/*
 * Holds the playback state of one voice and reports each change to the AudioSystem, which forwards
 * it to the backend. play() copies the clip and pitch, so later edits to the public fields do not
 * disturb the running position; advance() moves that position on and wraps or rewinds it.
 * playingClip_ is set whenever playing_ is true, which is why setTime() and advance() use it
 * without a null check.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"

namespace engine {
namespace {

constexpr float kMinPitch = 0.1f;
constexpr float kMaxPitch = 3.0f;
// Positions this close to the clip's end count as the end (frame times do not add up exactly).
constexpr double kEndTolerance = 1e-9;

// Pitch goes in steps of 0.01, so the device backend can keep one converted copy per step.
float usablePitch(float pitch, const std::string& name) {
    // A pitch of 5 becomes 3, and a NaN becomes 1; NaN compares unequal to everything, so it also
    // gets the warning.
    float usable = std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
    if (usable != pitch)
        log::warn("audio: '" + name + "' asked for pitch " + std::to_string(pitch) + "; it plays at " +
                  std::to_string(usable));
    return std::round(usable * 100.0f) / 100.0f;
}

}  // namespace

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        log::warn("audio: '" + name() + "' cannot play while its source is disabled or its object inactive");
        return;
    }
    if (!clip) {
        log::debug("audio: '" + name() + "' has no clip to play");
        return;
    }
    AudioSystem* system = AudioSystem::current();
    if (!system) return;
    // The state is complete before voiceStarted() is called, because the system builds the
    // backend's start data from these fields.
    playingClip_ = clip;
    playingPitch_ = usablePitch(pitch, name());
    time_ = 0.0;
    playing_ = true;
    paused_ = false;
    system->voiceStarted(*this);
}

void AudioSource::stop() {
    if (!playing_) return;
    rewind();
    if (AudioSystem* system = AudioSystem::currentIfMade()) system->voiceStopped(*this);
}

void AudioSource::pause() {
    if (!isPlaying()) return;
    paused_ = true;
    if (AudioSystem* system = AudioSystem::currentIfMade()) system->voicePaused(*this);
}

void AudioSource::unPause() {
    if (!isPaused()) return;
    paused_ = false;
    if (AudioSystem* system = AudioSystem::currentIfMade()) system->voiceResumed(*this);
}

void AudioSource::setTime(float seconds) {
    if (!playing_) return;
    const double length = playingClip_->lengthSeconds();
    double wanted = std::isfinite(seconds) ? seconds : 0.0;
    if (wanted < 0.0 || wanted > length || !std::isfinite(seconds)) {
        log::warn("audio: '" + name() + "' was moved to " + std::to_string(seconds) +
                  " s, outside its clip of " + std::to_string(length) + " s");
        wanted = std::clamp(wanted, 0.0, length);
    }
    time_ = wanted;
    if (AudioSystem* system = AudioSystem::currentIfMade()) system->voiceMoved(*this);
}

void AudioSource::onEnable() {
    if (AudioSystem* system = AudioSystem::current()) system->addSource(*this);
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    // Stopped before it is removed: a source outside the system's list is no longer advanced or
    // stopped by it.
    stop();
    if (AudioSystem* system = AudioSystem::currentIfMade()) system->removeSource(*this);
}

AudioSource::Advance AudioSource::advance(double seconds) {
    if (!playing_ || paused_) return Advance::Running;
    const double length = playingClip_->lengthSeconds();
    time_ += std::max(0.0, seconds) * playingPitch_;
    if (time_ < length - kEndTolerance) return Advance::Running;
    // A looping clip without samples ends instead, as fmod by a zero length would give NaN.
    if (loop && length > 0.0) {
        // A 2 s clip moved to 2.15 s goes on at 0.15 s; a step longer than several passes still
        // lands inside the clip.
        time_ = std::fmod(time_, length);
        // A position just short of the end survives fmod, and would count as a second wrap on the
        // next frame.
        if (time_ > length - kEndTolerance) time_ = 0.0;
        return Advance::Wrapped;
    }
    rewind();
    return Advance::Ended;
}

void AudioSource::rewind() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
    playingClip_.reset();
}

}  // namespace engine
