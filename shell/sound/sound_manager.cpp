/*
 * Plays sound through voices owned by the one manager that claimed Instance. The static calls
 * reach those voices through Instance, so they do nothing before the claim or after onDestroy has
 * cleared it. PlayMusic looks up a clip, making it first if its entry is empty, and starts the
 * single music voice with it. Effects go to the first idle voice of their own set instead, so they
 * can overlap each other and the music.
 */
#include "shell/sound/sound_manager.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "shell/flow/singleton.h"

engine::InstanceRef<SoundManager> SoundManager::Instance;

namespace {

// The clip of `index`, or null (with a log line for an index outside the table: a caller's mistake).
engine::AudioClipPtr clipAt(const std::vector<engine::AudioClipPtr>& table, int index, const char* what) {
    // An empty table gives null without a log line, so a manager with no clips set stays quiet.
    // With three clips, index 3 or -1 is logged and gives null.
    if (index < 0 || index >= static_cast<int>(table.size())) {
        if (!table.empty())
            engine::log::warn(std::string("SoundManager: no ") + what + " clip " + std::to_string(index));
        return nullptr;
    }
    return table[static_cast<size_t>(index)];
}

}  // namespace

void SoundManager::onCreate() {
    // The frame rate is not capped here: the engine's window already runs without vertical sync or a frame
    // cap, so there is nothing to lift.
    if (!shell::ClaimInstance(Instance, *this, "SoundManager")) return;
    // A duplicate has already returned above, so it makes no voices.
    shell::KeepRootAlive(*this);
    audioSourceMusic = makeVoice();
    for (auto& voice : audioSourceSFX) voice = makeVoice();
}

void SoundManager::onDestroy() {
    // A duplicate being destroyed must not clear the reference to the live manager.
    if (Instance.get() == this) Instance.reset();
}

engine::AudioSource* SoundManager::makeVoice() {
    auto* voice = gameObject()->addComponent<engine::AudioSource>();
    voice->playOnAwake = false;
    return voice;
}

void SoundManager::PlayMusic(MusicID id, bool loop) {
    SoundManager* self = Instance.get();
    if (!self || !self->audioSourceMusic) return;
    const int index = static_cast<int>(id);
    // The range is tested before the entry is read, because a negative index cast to size_t would
    // land far outside Musics. The made clip is stored, so later plays reuse it; a null result
    // leaves the entry empty, and the next play asks again.
    if (self->MakeMusic && index >= 0 && index < static_cast<int>(self->Musics.size()) &&
        !self->Musics[static_cast<size_t>(index)])
        self->Musics[static_cast<size_t>(index)] = self->MakeMusic(id);
    engine::AudioClipPtr clip = clipAt(self->Musics, index, "music");
    // Without a clip the voice is left untouched, so a track already playing goes on.
    if (!clip) return;
    engine::AudioSource& voice = *self->audioSourceMusic;
    voice.clip = std::move(clip);
    voice.loop = loop;
    voice.play();
}

void SoundManager::PlaySFX(SFXID id) {
    if (SoundManager* self = Instance.get()) self->playSfx(id);
}

void SoundManager::playSfx(SFXID id) {
    engine::AudioClipPtr clip = clipAt(SfxMenu, static_cast<int>(id), "effect");
    if (!clip) return;
    for (auto& voice : audioSourceSFX) {
        if (!voice || voice->isPlaying()) continue;
        // Moving from clip inside the loop works because the method returns before another pass
        // could use it.
        voice->clip = std::move(clip);
        voice->loop = false;
        voice->play();
        return;
    }
    // All five voices are sounding: the new effect is dropped, none is cut short.
}

void SoundManager::StopMusic() {
    SoundManager* self = Instance.get();
    if (self && self->audioSourceMusic && self->audioSourceMusic->isPlaying()) self->audioSourceMusic->stop();
}

void SoundManager::StopAllSFX() {
    SoundManager* self = Instance.get();
    if (!self) return;
    for (auto& voice : self->audioSourceSFX)
        if (voice && voice->isPlaying()) voice->stop();
}

bool SoundManager::IsMusicPlaying() const {
    return audioSourceMusic && audioSourceMusic->isPlaying();
}

void SoundManager::PauseMusic() {
    if (audioSourceMusic) audioSourceMusic->pause();
}

void SoundManager::UnPauseMusic() {
    if (audioSourceMusic) audioSourceMusic->unPause();
}

void SoundManager::UpdateVolumeMusic(float) {}
void SoundManager::UpdateVolumeSfx(float) {}
