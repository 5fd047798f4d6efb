/*
 * Turns the state of the enabled sources into backend calls, with each source's instanceId() as
 * the voice id. Starts, stops, pauses and seeks are passed on at once, while lateUpdate() advances
 * the playing voices and then refreshes their gain and pan. The lists hold raw pointers and own
 * nothing, so components have to remove themselves when disabled. A silent backend fills in
 * whenever there is no other, so backend_ can be used without a null check.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/core/transform.h"

namespace engine {
namespace {

constexpr float kMinUsableDistance = 0.01f;

// A value that is not finite counts as 0, so a broken volume is silent and a broken blend is heard
// as 2D.
float unit(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

float rollOffGain(AudioRollOff rollOff, float minDistance, float maxDistance, float distance) {
    // The lower bound keeps the inverse curve from dividing zero by zero; a NaN or infinite
    // minDistance counts as 1.
    const float nearest = std::isfinite(minDistance) ? std::max(minDistance, kMinUsableDistance) : 1.0f;
    const float farthest = std::isfinite(maxDistance) ? std::max(maxDistance, nearest) : nearest;
    if (!(distance > nearest)) return 1.0f;  // also a NaN distance: better heard than lost
    if (rollOff == AudioRollOff::Linear) {
        // With no distance between the two limits there is no slope to compute, and the division
        // below would be by zero.
        if (farthest <= nearest) return 0.0f;
        // With limits 1 and 5, a distance of 2 gives 1 - 1/4 = 0.75.
        return std::clamp(1.0f - (distance - nearest) / (farthest - nearest), 0.0f, 1.0f);
    }
    // With limits 1 and 500, a distance of 4 gives 0.25, and anything beyond 500 stays at 0.002.
    return nearest / std::min(distance, farthest);
}

VoiceMix spatialMix(const AudioSource& source, Vec3 sourcePosition, const ListenerPose* listener) {
    const float volume = unit(source.volume);
    const float blend = unit(source.spatialBlend);
    if (!listener || blend == 0.0f) return {volume, 0.0f};
    const Vec3 offset = sourcePosition - listener->position;
    const float distance = glm::length(offset);
    const float attenuation = rollOffGain(source.rollOff, source.minDistance, source.maxDistance, distance);
    float pan = 0.0f;
    const float rightLength = glm::length(listener->right);
    // A source at the listener's own position has no direction, so it stays centred and neither
    // division meets a zero length.
    if (distance > 1e-4f && rightLength > 1e-6f)
        pan = std::clamp(glm::dot(offset / distance, listener->right / rightLength), -1.0f, 1.0f);
    // At volume 1, blend 0.5 and attenuation 0.2 the gain is 0.5 + 0.1 = 0.6, and a pan of 1 is
    // halved to 0.5.
    return {volume * ((1.0f - blend) + blend * attenuation), blend * pan};
}

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::current() {
    Engine* engine = Engine::currentOrNull();
    return engine ? &engine->ensureSystem<AudioSystem>() : nullptr;
}

AudioSystem* AudioSystem::currentIfMade() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->system<AudioSystem>() : nullptr;
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    // The old backend is told to stop its voices while it still exists; the new one then starts
    // them at their current time_.
    for (AudioSource* s : sources_)
        if (s->playing_) backend_->stop(s->instanceId());
    backend_ = std::move(backend);
    for (AudioSource* s : sources_) {
        if (!s->playing_) continue;
        backend_->start(s->instanceId(), startOf(*s));
        // Paused voices are started too, then held, so that a later resume() finds them in the new
        // backend.
        if (s->paused_) backend_->pause(s->instanceId());
    }
}

AudioListener* AudioSystem::activeListener() const {
    // Listeners are appended and erased in order, so the front one has been enabled the longest.
    return listeners_.empty() ? nullptr : listeners_.front();
}

int AudioSystem::playingCount() const {
    return static_cast<int>(
        std::count_if(sources_.begin(), sources_.end(), [](const AudioSource* s) { return s->isPlaying(); }));
}

VoiceMix AudioSystem::mixFor(const AudioSource& source) const {
    const AudioListener* listener = activeListener();
    if (!listener) return spatialMix(source, {}, nullptr);
    const Transform* ears = listener->transform();
    const ListenerPose pose{ears->position(), ears->right()};
    return spatialMix(source, source.transform()->position(), &pose);
}

VoiceStart AudioSystem::startOf(const AudioSource& source) const {
    return {source.playingClip_, source.time_, source.playingPitch_, source.loop, mixFor(source)};
}

void AudioSystem::lateUpdate() {
    Engine* engine = Engine::currentOrNull();
    const double dt = engine ? engine->clock().unscaledDeltaTime : 0.0;
    for (size_t i = 0; i < sources_.size(); ++i) {
        AudioSource& s = *sources_[i];
        if (!s.playing_) continue;
        if (s.clip != s.playingClip_) {
            s.stop();  // the clip was swapped under a sounding voice
            continue;
        }
        switch (s.advance(dt)) {
            case AudioSource::Advance::Ended:
                // advance() has already rewound the source, so its stop() would return early; the
                // backend has to be told directly.
                backend_->stop(s.instanceId());
                continue;
            case AudioSource::Advance::Wrapped:
                backend_->wrapped(s.instanceId());
                break;
            case AudioSource::Advance::Running:
                break;
        }
        // A paused voice gets no new mix; after unPause() the next lateUpdate() brings it up to
        // date.
        if (!s.paused_) backend_->setMix(s.instanceId(), mixFor(s));
    }
}

void AudioSystem::backgroundChanged(bool inBackground) {
    for (AudioSource* s : sources_) {
        // Voices the game itself paused are skipped, otherwise coming back from the background
        // would set them sounding.
        if (!s->isPlaying()) continue;
        if (inBackground)
            backend_->pause(s->instanceId());
        else
            backend_->resume(s->instanceId());
    }
}

void AudioSystem::shutdown() {
    // The voices are stopped before the lists are cleared, because afterwards nothing here could
    // name them.
    for (AudioSource* s : sources_)
        if (s->playing_) backend_->stop(s->instanceId());
    sources_.clear();
    listeners_.clear();
    backend_ = std::make_unique<NullAudioBackend>();  // closes the sound device
}

void AudioSystem::addSource(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::removeSource(AudioSource& source) {
    std::erase(sources_, &source);
}

void AudioSystem::addListener(AudioListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void AudioSystem::removeListener(AudioListener& listener) {
    std::erase(listeners_, &listener);
}

void AudioSystem::voiceStarted(AudioSource& source) {
    // A restart reuses the same id, so the earlier sound is ended first.
    backend_->stop(source.instanceId());
    backend_->start(source.instanceId(), startOf(source));
}

void AudioSystem::voiceStopped(AudioSource& source) {
    backend_->stop(source.instanceId());
}

void AudioSystem::voicePaused(AudioSource& source) {
    backend_->pause(source.instanceId());
}

void AudioSystem::voiceResumed(AudioSource& source) {
    backend_->resume(source.instanceId());
}

void AudioSystem::voiceMoved(AudioSource& source) {
    // The backend interface has no seek, so the voice is started again at the new time_, and held
    // again if it was paused.
    backend_->stop(source.instanceId());
    backend_->start(source.instanceId(), startOf(source));
    if (source.paused_) backend_->pause(source.instanceId());
}

}  // namespace engine
