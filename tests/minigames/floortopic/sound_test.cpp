// The floor game's own sound player: voices shared by a sound, the most recent one cut off when all are busy,
// entries that share an id, and entries with a missing voice or a name that is no sound id.
#include <gtest/gtest.h>

#include <set>

#include "minigames/floortopic/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/core/transform.h"
#include "tests/minigames/floortopic/floor_topic_fixture.h"

namespace {

using Game1::SoundManager;
using ID = SoundManager::SoundID;
using test::FloorTopicTest;

class FloorTopicSound : public FloorTopicTest {
  protected:
    SoundManager& sound() const { return *SoundManager::Instance; }
    SoundManager::SoundData& Entry(const char* name) const {
        for (auto& data : sound().ListSoundData)
            if (data.Name == name) return data;
        throw std::runtime_error(name);
    }
    static void Silence(SoundManager::SoundData& data) {
        for (auto& voice : data.ListAudioSource)
            if (voice) voice->stop();
    }
};

TEST_F(FloorTopicSound, TwentyFiveRumblesInOneFrameEndOnThreeVoicesAtThreeOfTheirPlaces) {
    ASSERT_NO_FATAL_FAILURE(Open());
    SoundManager::SoundData& quake = Entry("EARTHQUAKE");
    ASSERT_EQ(quake.ListAudioSource.size(), 3u);
    Silence(quake);
    for (int n = 0; n < 25; ++n) sound().PlaySoundByID(ID::EARTHQUAKE, {static_cast<float>(n), 0, 0});
    std::set<float> places;
    for (auto& voice : quake.ListAudioSource) {
        EXPECT_TRUE(voice->isPlaying());
        places.insert(voice->transform()->position().x);
    }
    // Voices 1 and 2 took the second and third; the first voice, restarted each time, the last.
    EXPECT_EQ(places, (std::set<float>{1, 2, 24}));
}

TEST_F(FloorTopicSound, WithEveryVoiceBusyTheMostRecentIsCutOffAndAMissingFirstVoiceIsPassedOver) {
    ASSERT_NO_FATAL_FAILURE(Open());
    SoundManager::SoundData& quake = Entry("EARTHQUAKE");
    Silence(quake);
    for (int n = 0; n < 3; ++n) {
        sound().PlaySoundByID(ID::EARTHQUAKE, {static_cast<float>(n), 0, 0});
        h->step(5);
    }
    // The third voice started last (the least played), so it is the one restarted.
    sound().PlaySoundByID(ID::EARTHQUAKE, {9, 0, 0});
    EXPECT_EQ(quake.ListAudioSource[2]->transform()->position().x, 9);
    EXPECT_EQ(quake.ListAudioSource[0]->transform()->position().x, 0);

    // Every voice busy past its clip's end (or none left with time to compare): voice 0, or the first that
    // exists when voice 0 is gone.
    SoundManager::SoundData test;
    test.Name = "EXPLOSION";
    test.AudioClip = engine::synth::tone("Game1 test tone", engine::synth::Wave::Sine, 440, 0.2f);
    test.ListAudioSource = {nullptr, Entry("BOT_BE_HIT").ListAudioSource[0],
                            Entry("BOT_BE_HIT").ListAudioSource[1]};
    for (auto& voice : test.ListAudioSource)
        if (voice) {
            voice->clip = test.AudioClip;
            voice->loop = true;
            voice->play();
        }
    h->step(20);  // both past their clip's end: f is not below 1 for either
    sound().PlaySoundByData(test, {7, 0, 0});
    EXPECT_EQ(test.ListAudioSource[1]->transform()->position().x, 7);
    EXPECT_NE(test.ListAudioSource[2]->transform()->position().x, 7);
}

TEST_F(FloorTopicSound, EntriesSharingAnIdAllPlayAndAnUnknownNameNeverDoes) {
    ASSERT_NO_FATAL_FAILURE(Open());
    SoundManager::SoundData twin = Entry("EXPLOSION");
    auto* extra =
        engine::GameObject::create("ExtraVoice", sound().transform())->addComponent<engine::AudioSource>();
    extra->playOnAwake = false;
    twin.ListAudioSource = {extra};
    sound().ListSoundData.push_back(twin);
    SoundManager::SoundData wrong = twin;
    wrong.Name = "EXPLOSIONS";
    EXPECT_FALSE(wrong.soundID());
    Silence(Entry("EXPLOSION"));
    sound().PlaySoundByID(ID::EXPLOSION, {1, 0, 1});
    EXPECT_TRUE(Entry("EXPLOSION").ListAudioSource[0]->isPlaying());
    EXPECT_TRUE(extra->isPlaying());

    SoundManager::SoundData& victory = Entry("VICTORY");
    Silence(victory);
    sound().PlaySoundByID(ID::VICTORY, {0, 0, 0});
    EXPECT_TRUE(victory.ListAudioSource[0]->isPlaying());
    sound().PlaySoundByID(ID::UNKNOWN, {0, 0, 0});  // no entry: nothing happens
}

}  // namespace
