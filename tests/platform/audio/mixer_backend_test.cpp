// The sound-device backend, on the sound library's silent device (no sound card needed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer_backend.h"
#include "platform/core/game_object.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// Points the sound library at its silent device for the life of the object, so the mixer backend runs on
// every machine (CI has no sound card); what was set before comes back.
class DummyAudioDriver {
  public:
    DummyAudioDriver() {
        if (const char* set = std::getenv("SDL_AUDIODRIVER")) previous_ = set;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~DummyAudioDriver() {
        if (previous_)
            setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    DummyAudioDriver(const DummyAudioDriver&) = delete;
    DummyAudioDriver& operator=(const DummyAudioDriver&) = delete;

  private:
    std::optional<std::string> previous_;
};

}  // namespace

TEST(AudioMixer, VoicesKeepTheSameTimeWithADevice) {
    const DummyAudioDriver driver;
    test::Harness h;
    ASSERT_TRUE(installMixerBackend(h.engine()));
    auto& system = h.engine().ensureSystem<AudioSystem>();
    EXPECT_EQ(system.backend().name(), "mixer");

    const auto quiet =
        std::make_shared<const AudioClip>("quiet", std::vector<float>(AudioClip::kSampleRate / 2));
    std::vector<AudioSource*> voices;
    for (int i = 0; i < kMixerChannels + 2; ++i) {  // more voices than channels: the extra ones keep time
        auto* s = GameObject::create("voice")->addComponent<AudioSource>();
        s->clip = quiet;
        s->volume = 0.0f;
        s->spatialBlend = 1.0f;
        s->pitch = i % 2 ? 1.5f : 1.0f;
        s->play();
        voices.push_back(s);
    }
    voices[0]->loop = true;
    voices[0]->setTime(0.4f);  // a looping voice started part-way in
    voices[2]->pause();
    h.step(15);
    EXPECT_NEAR(voices[0]->time(), 0.4 + 15.0 / 60 - 0.5, 1e-5);
    EXPECT_TRUE(voices[0]->isPlaying());
    EXPECT_TRUE(voices[2]->isPaused());
    h.step(20);
    EXPECT_FALSE(voices[1]->isPlaying());  // 0.5 s at pitch 1.5 is a third of a second
    EXPECT_FALSE(voices[4]->isPlaying());
    EXPECT_TRUE(voices[0]->isPlaying());
    voices[2]->unPause();
    EXPECT_TRUE(voices[2]->isPlaying());
}

// A voice at the clip's own pitch plays the clip's samples without a copy; either way the clip goes once
// the game has let go of it and its voices have stopped.
TEST(AudioMixer, AClipIsFreedOnceItsVoicesStop) {
    test::Harness h;
    installPulledMixerBackend(h.engine());
    for (float pitch : {1.0f, 1.5f}) {
        SCOPED_TRACE(pitch);
        auto clip =
            std::make_shared<const AudioClip>("tone", std::vector<float>(AudioClip::kSampleRate, 0.25f));
        const std::weak_ptr<const AudioClip> watch = clip;
        auto* source = GameObject::create("voice")->addComponent<AudioSource>();
        source->clip = std::move(clip);
        source->pitch = pitch;
        source->play();
        h.step(2);
        source->stop();
        source->clip.reset();
        h.step(1);
        EXPECT_TRUE(watch.expired());
    }
}
