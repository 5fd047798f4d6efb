#include "platform/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {
namespace {

// One clip converted to the device's format at one pitch.
struct DeviceClip {
    std::weak_ptr<const AudioClip> source;
    std::vector<int16_t> pcm;  // interleaved frames
    Mix_Chunk* chunk = nullptr;

    DeviceClip() = default;
    DeviceClip(const DeviceClip&) = delete;
    DeviceClip& operator=(const DeviceClip&) = delete;
    ~DeviceClip() {
        if (chunk) Mix_FreeChunk(chunk);  // the chunk only points into pcm, which stays ours
    }
};

struct DeviceVoice {
    int channel = -1;  // -1: every channel was taken; the voice keeps time but is not heard
    std::shared_ptr<DeviceClip> clip;
    Mix_Chunk* tail = nullptr;  // the rest of the clip when started part-way in (owned)
    bool loopsWhole = false;    // the channel is looping the whole clip by itself
    int volume = -1;            // last values given to the mixer
    int left = -1, right = -1;
    VoiceMix mix;
};

class MixerBackend final : public AudioBackend {
  public:
    MixerBackend(int frequency, int channels) : frequency_(frequency), deviceChannels_(channels) {
        for (int c = kMixerChannels - 1; c >= 0; --c) freeChannels_.push_back(c);
    }

    ~MixerBackend() override {
        Mix_HaltChannel(-1);
        for (auto& [id, voice] : voices_) freeTail(voice);
        voices_.clear();
        cache_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string name() const override { return "mixer"; }

    void start(VoiceId id, const VoiceStart& start) override {
        stop(id);
        DeviceVoice voice;
        voice.clip = deviceClip(start.clip, start.pitch);
        if (freeChannels_.empty()) {
            if (!warnedFull_)
                log::warn("audio: all " + std::to_string(kMixerChannels) +
                          " mixer channels are busy; further voices keep time silently");
            warnedFull_ = true;
        } else {
            voice.channel = freeChannels_.back();
            freeChannels_.pop_back();
        }
        const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(deviceChannels_);
        const size_t frames = voice.clip->pcm.size() / static_cast<size_t>(deviceChannels_);
        const auto offset = static_cast<size_t>(
            std::llround(std::max(0.0, start.fromSeconds) * frequency_ / std::max(0.1f, start.pitch)));
        if (offset > 0 && offset < frames) {
            auto* bytes = reinterpret_cast<Uint8*>(voice.clip->pcm.data()) + offset * frameBytes;
            voice.tail = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>((frames - offset) * frameBytes));
        }
        auto& placed = voices_[id] = voice;
        if (placed.tail)
            playOnChannel(placed, placed.tail, 0, start.mix);  // the loop, if any, begins at the wrap
        else
            playOnChannel(placed, placed.clip->chunk, start.loop ? -1 : 0, start.mix);
    }

    void stop(VoiceId id) override {
        auto it = voices_.find(id);
        if (it == voices_.end()) return;
        DeviceVoice& voice = it->second;
        if (voice.channel >= 0) {
            Mix_HaltChannel(voice.channel);
            freeChannels_.push_back(voice.channel);
        }
        freeTail(voice);
        voices_.erase(it);
    }

    void pause(VoiceId id) override {
        if (DeviceVoice* v = find(id); v && v->channel >= 0) Mix_Pause(v->channel);
    }

    void resume(VoiceId id) override {
        if (DeviceVoice* v = find(id); v && v->channel >= 0) Mix_Resume(v->channel);
    }

    void setMix(VoiceId id, const VoiceMix& mix) override {
        if (DeviceVoice* v = find(id); v && v->channel >= 0) applyMix(*v, mix);
    }

    void wrapped(VoiceId id) override {
        DeviceVoice* v = find(id);
        if (!v || v->loopsWhole) return;
        // It was playing a tail, or looping was switched on mid-play: from here the channel loops the clip.
        if (v->channel >= 0) Mix_HaltChannel(v->channel);
        freeTail(*v);
        const VoiceMix last = v->mix;
        v->volume = v->left = v->right = -1;  // a halt drops the channel's panning
        playOnChannel(*v, v->clip->chunk, -1, last);
    }

  private:
    DeviceVoice* find(VoiceId id) {
        auto it = voices_.find(id);
        return it == voices_.end() ? nullptr : &it->second;
    }

    // Volume and pan are set before the chunk starts, so its first samples are already placed right.
    void playOnChannel(DeviceVoice& voice, Mix_Chunk* chunk, int loops, const VoiceMix& mix) {
        voice.loopsWhole = loops < 0;
        if (voice.channel < 0 || !chunk) return;
        applyMix(voice, mix);
        if (Mix_PlayChannel(voice.channel, chunk, loops) < 0)
            log::warn(std::string("audio: the mixer refused a voice: ") + Mix_GetError());
    }

    static void applyMix(DeviceVoice& voice, const VoiceMix& mix) {
        voice.mix = mix;
        const int volume = static_cast<int>(std::lround(std::clamp(mix.gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
        // Balance, not constant power: a centred voice keeps its full level in both ears.
        const float pan = std::clamp(mix.pan, -1.0f, 1.0f);
        const int left = static_cast<int>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
        const int right = static_cast<int>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
        if (volume != voice.volume) Mix_Volume(voice.channel, volume);
        if (left != voice.left || right != voice.right)
            Mix_SetPanning(voice.channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
        voice.volume = volume;
        voice.left = left;
        voice.right = right;
    }

    static void freeTail(DeviceVoice& voice) {
        if (voice.tail) Mix_FreeChunk(voice.tail);
        voice.tail = nullptr;
    }

    // The clip converted for the device at `pitch` (made on first use, kept while the clip lives).
    std::shared_ptr<DeviceClip> deviceClip(const AudioClipPtr& clip, float pitch) {
        std::erase_if(cache_, [](const auto& entry) {
            return entry.second->source.expired() && entry.second.use_count() == 1;
        });
        const auto key = std::make_pair(clip.get(), static_cast<int>(std::lround(pitch * 100.0f)));
        if (auto it = cache_.find(key); it != cache_.end() && !it->second->source.expired())
            return it->second;

        auto made = std::make_shared<DeviceClip>();
        made->source = clip;
        // Linear resampling to the device rate; a pitch above 1 reads the clip faster.
        const auto& in = clip->samples();
        const double step = static_cast<double>(AudioClip::kSampleRate) * pitch / frequency_;
        const auto frames =
            in.empty() ? size_t{0} : static_cast<size_t>(std::floor((in.size() - 1) / step)) + 1;
        made->pcm.resize(frames * static_cast<size_t>(deviceChannels_));
        for (size_t f = 0; f < frames; ++f) {
            const double at = static_cast<double>(f) * step;
            const size_t i = static_cast<size_t>(at);
            const double frac = at - static_cast<double>(i);
            const double next = i + 1 < in.size() ? in[i + 1] : in[i];
            const double value = in[i] + (next - in[i]) * frac;
            const auto sample = static_cast<int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
            for (int c = 0; c < deviceChannels_; ++c) made->pcm[f * deviceChannels_ + c] = sample;
        }
        if (!made->pcm.empty())
            made->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(made->pcm.data()),
                                            static_cast<Uint32>(made->pcm.size() * sizeof(int16_t)));
        cache_[key] = made;
        return made;
    }

    int frequency_;
    int deviceChannels_;
    std::vector<int> freeChannels_;
    std::map<VoiceId, DeviceVoice> voices_;
    std::map<std::pair<const AudioClip*, int>, std::shared_ptr<DeviceClip>> cache_;
    bool warnedFull_ = false;
};

}  // namespace

bool installMixerBackend(Engine& engine) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::info(std::string("audio: no sound device (") + SDL_GetError() + "); the game plays silently");
        return false;
    }
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        log::info(std::string("audio: the sound device cannot be opened (") + Mix_GetError() +
                  "); the game plays silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS || frequency <= 0 ||
        channels <= 0) {
        log::info("audio: the sound device offers no 16-bit output; the game plays silently");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kMixerChannels);
    const char* driver = SDL_GetCurrentAudioDriver();
    log::info("audio: sound device open (" + std::string(driver ? driver : "?") + ", " +
              std::to_string(frequency) + " Hz, " + std::to_string(channels) + " channels)");
    engine.ensureSystem<AudioSystem>().setBackend(std::make_unique<MixerBackend>(frequency, channels));
    return true;
}

}  // namespace engine
