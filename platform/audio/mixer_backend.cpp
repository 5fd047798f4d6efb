#include "platform/audio/mixer_backend.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/audio/sound_device.h"
#include "platform/audio/voice_mixer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {
namespace {

// The mix is made at the clips' own rate; the device converts when it runs at another.
constexpr int kDeviceRate = AudioClip::kSampleRate;

// One clip resampled to the device's rate at one pitch.
struct DeviceClip {
    std::weak_ptr<const AudioClip> source;
    VoiceMixer::Samples samples;
};

// The left and right gains of a mix. Balance, not constant power: a centred voice keeps its full level in
// both ears.
std::pair<float, float> gainsOf(const VoiceMix& mix) {
    const float gain = std::clamp(mix.gain, 0.0f, 1.0f);
    const float pan = std::clamp(mix.pan, -1.0f, 1.0f);
    return {gain * std::min(1.0f, 1.0f - pan), gain * std::min(1.0f, 1.0f + pan)};
}

class MixerBackend final : public AudioBackend {
  public:
    MixerBackend(std::unique_ptr<VoiceMixer> mixer, std::unique_ptr<SoundDevice> device)
        : mixer_(std::move(mixer)), device_(std::move(device)) {}

    std::string name() const override { return device_ ? "mixer" : "mixer (pulled)"; }
    VoiceMixer& mixer() { return *mixer_; }

    void start(VoiceId id, const VoiceStart& start) override {
        stop(id);
        if (sounding_.size() >= static_cast<size_t>(kMixerChannels)) {
            if (!warnedFull_)
                log::warn("audio: all " + std::to_string(kMixerChannels) +
                          " mixer channels are busy; further voices keep time silently");
            warnedFull_ = true;
            return;
        }
        auto clip = deviceClip(start.clip, start.pitch);
        const auto offset = static_cast<size_t>(
            std::llround(std::max(0.0, start.fromSeconds) * kDeviceRate / std::max(0.1f, start.pitch)));
        const auto [left, right] = gainsOf(start.mix);
        mixer_->start(id, clip, offset, start.loop, left, right);
        sounding_[id] = clip;
    }

    void stop(VoiceId id) override {
        if (sounding_.erase(id)) mixer_->stop(id);
    }
    void pause(VoiceId id) override { mixer_->pause(id); }
    void resume(VoiceId id) override { mixer_->resume(id); }
    void setMix(VoiceId id, const VoiceMix& mix) override {
        const auto [left, right] = gainsOf(mix);
        mixer_->setGains(id, left, right);
    }
    void wrapped(VoiceId id) override { mixer_->loopFromStart(id); }

  private:
    // The clip resampled for the device at `pitch` (made on first use, kept while the clip lives). At its
    // own pitch the clip's samples are played as they are, shared rather than copied.
    VoiceMixer::Samples deviceClip(const AudioClipPtr& clip, float pitch) {
        const int cents = static_cast<int>(std::lround(pitch * 100.0f));
        if (cents == 100 && kDeviceRate == AudioClip::kSampleRate)
            return VoiceMixer::Samples(clip, &clip->pcm());  // keeps the clip alive while it sounds
        std::erase_if(cache_, [](const auto& entry) { return entry.second.source.expired(); });
        const auto key = std::make_pair(clip.get(), cents);
        if (auto it = cache_.find(key); it != cache_.end()) return it->second.samples;

        // Linear resampling to the device rate; a pitch above 1 reads the clip faster.
        const auto& in = clip->pcm();
        const double step = static_cast<double>(AudioClip::kSampleRate) * pitch / kDeviceRate;
        const auto frames =
            in.empty() ? size_t{0} : static_cast<size_t>(std::floor((in.size() - 1) / step)) + 1;
        auto out = std::make_shared<std::vector<int16_t>>(frames);
        for (size_t f = 0; f < frames; ++f) {
            const double at = static_cast<double>(f) * step;
            const size_t i = static_cast<size_t>(at);
            const double here = in[i], next = i + 1 < in.size() ? in[i + 1] : in[i];
            (*out)[f] =
                static_cast<int16_t>(std::lround(here + (next - here) * (at - static_cast<double>(i))));
        }
        cache_[key] = DeviceClip{clip, out};
        return out;
    }

    std::unique_ptr<VoiceMixer> mixer_;
    // Pulls from the mixer until it is destroyed, before the mixer; none when the caller pulls the mix.
    std::unique_ptr<SoundDevice> device_;
    std::map<VoiceId, VoiceMixer::Samples> sounding_;
    std::map<std::pair<const AudioClip*, int>, DeviceClip> cache_;
    bool warnedFull_ = false;
};

}  // namespace

VoiceMixer* installPulledMixerBackend(Engine& engine) {
    auto backend = std::make_unique<MixerBackend>(std::make_unique<VoiceMixer>(kDeviceRate), nullptr);
    VoiceMixer* mixer = &backend->mixer();
    engine.ensureSystem<AudioSystem>().setBackend(std::move(backend));
    return mixer;
}

bool installMixerBackend(Engine& engine) {
    auto mixer = std::make_unique<VoiceMixer>(kDeviceRate);
    std::string error;
    auto device = openSoundDevice(*mixer, kDeviceRate, error);
    if (!device) {
        log::info("audio: " + error + "; the game plays silently");
        return false;
    }
    log::info("audio: sound device open (" + device->description() + ", " + std::to_string(kDeviceRate) +
              " Hz, stereo, mixed with headroom)");
    engine.ensureSystem<AudioSystem>().setBackend(
        std::make_unique<MixerBackend>(std::move(mixer), std::move(device)));
    return true;
}

}  // namespace engine
