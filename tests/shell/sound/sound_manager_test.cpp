// The sound manager: one music voice, five effect voices, the static calls that do nothing without a
// manager, and a distinct synthesised clip for every identifier.
#include <gtest/gtest.h>

#include <set>

#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/core/game_object.h"
#include "shell/sound/sound_library.h"
#include "shell/sound/sound_manager.h"
#include "tests/support/harness.h"

namespace {

// Loads a scene with a sound manager that carries the game's clips, calls the manager's static
// functions and reads its voices back. The scene is filled by the registered callback, and one
// step follows the load before a test reaches the manager through Instance. Effects share five
// voices and are dropped when none is free, while music has a voice of its own. Two further tests
// do without this fixture: one makes the calls with no manager, the other looks at the clip
// library alone.
class SoundManagerTest : public ::testing::Test {
  protected:
    SoundManagerTest() {
        h.engine().scenes().registry().add("Sound", [](engine::Scene& scene) {
            auto* sound = engine::GameObject::create("SoundManager", scene)->addComponent<SoundManager>();
            sound->Musics = gameMusicClips();
            sound->SfxMenu = gameSfxClips();
        });
        h.engine().scenes().loadScene("Sound", engine::LoadMode::Single);
        h.step();
    }
    SoundManager& sound() { return *SoundManager::Instance; }
    int playingEffects() {
        int n = 0;
        // A missing voice counts as silent; each playing one adds 1.
        for (const auto& v : sound().audioSourceSFX) n += v && v->isPlaying();
        return n;
    }

    test::Harness h;
};

TEST_F(SoundManagerTest, FiveEffectsSoundAtOnceAndASixthIsDropped) {
    // All six are asked for without a frame in between, so none of the first five can have ended
    // when the sixth comes.
    const SFXID asked[] = {SFXID::Lose2, SFXID::Win1, SFXID::Laugh, SFXID::Spin, SFXID::UIClick, SFXID::Win2};
    for (SFXID id : asked) SoundManager::PlaySFX(id);
    EXPECT_EQ(playingEffects(), 5);
    std::set<std::string> sounding;
    // All five voices are sounding here, so each has a clip to name. The later loop asks
    // isPlaying() first, because a voice has run out by then.
    for (const auto& v : sound().audioSourceSFX) sounding.insert(v->playingClip()->name());
    EXPECT_EQ(sounding.count("Win2"), 0u) << "the sixth effect must not cut one that is still sounding";
    EXPECT_EQ(sounding.count("Lose2"), 1u);

    // Once a voice is free again, the next effect takes it.
    h.stepSeconds(0.2);  // the click is over; the long effects still sound
    SoundManager::PlaySFX(SFXID::Match);
    sounding.clear();
    for (const auto& v : sound().audioSourceSFX)
        if (v->isPlaying()) sounding.insert(v->playingClip()->name());
    EXPECT_EQ(sounding.count("Match"), 1u);
}

TEST_F(SoundManagerTest, MusicRestartsFromTheBeginningAndStops) {
    SoundManager::PlayMusic(MusicID::BG_Main, true);
    h.stepSeconds(1.0);
    engine::AudioSource& music = *sound().audioSourceMusic;
    EXPECT_TRUE(sound().IsMusicPlaying());
    EXPECT_GT(music.time(), 0.9f);
    // Asking for the track that is already playing does not let it run on: its position goes from
    // about 1 s back to 0.
    SoundManager::PlayMusic(MusicID::BG_Main, true);
    EXPECT_FLOAT_EQ(music.time(), 0.0f);
    EXPECT_TRUE(music.loop);

    sound().PauseMusic();
    EXPECT_FALSE(sound().IsMusicPlaying());
    sound().UnPauseMusic();
    EXPECT_TRUE(sound().IsMusicPlaying());
    SoundManager::StopMusic();
    EXPECT_FALSE(sound().IsMusicPlaying());
    SoundManager::StopMusic();  // nothing playing: nothing happens
    SoundManager::StopAllSFX();
    EXPECT_EQ(playingEffects(), 0);
}

TEST_F(SoundManagerTest, MissingClipsAndUnknownIdsPlayNothing) {
    // Three requests that must stay silent: an empty slot, an unknown identifier and a negative
    // one. Identifiers serve as indexes into the clip lists, so they have to be checked before
    // use.
    sound().SfxMenu[static_cast<int>(SFXID::UIClick)] = nullptr;
    SoundManager::PlaySFX(SFXID::UIClick);
    SoundManager::PlaySFX(static_cast<SFXID>(99));
    SoundManager::PlayMusic(static_cast<MusicID>(-1), true);
    EXPECT_EQ(playingEffects(), 0);
    EXPECT_FALSE(sound().IsMusicPlaying());
}

TEST_F(SoundManagerTest, ASecondManagerRetiresAndTheFirstStays) {
    SoundManager* first = SoundManager::Instance.get();
    // The Ref turns empty when the copy is destroyed, so it can still be asked after the steps,
    // unlike a raw pointer.
    engine::Ref<SoundManager> copy =
        engine::GameObject::create("SoundManager copy")->addComponent<SoundManager>();
    h.step(2);
    EXPECT_EQ(SoundManager::Instance.get(), first);
    EXPECT_FALSE(copy) << "the copy removes itself";
}

TEST(SoundWithoutManager, StaticCallsAreQuietNoOps) {
    test::Harness h;
    // Instance is shared by the whole process; with a manager left over, the calls below would
    // prove nothing.
    ASSERT_FALSE(SoundManager::Instance);
    SoundManager::PlayMusic(MusicID::BG_Main, true);
    SoundManager::PlaySFX(SFXID::UIClick);
    SoundManager::StopMusic();
    SoundManager::StopAllSFX();
    h.step();
}

TEST(SoundLibrary, EveryIdentifierHasItsOwnAudibleClip) {
    const auto& music = gameMusicClips();
    const auto& effects = gameSfxClips();
    ASSERT_EQ(music.size(), static_cast<size_t>(kMusicCount));
    ASSERT_EQ(effects.size(), static_cast<size_t>(kSfxCount));
    // Holds the samples of the clips seen so far, music and effects together. A set refuses an
    // equal entry, so the insert below fails when two clips have the same samples.
    std::set<std::vector<float>> seen;
    for (const auto& clips : {music, effects}) {
        for (const auto& clip : clips) {
            ASSERT_TRUE(clip);
            EXPECT_GT(clip->peak(), 0.05f) << clip->name() << " is (nearly) silent";
            EXPECT_TRUE(seen.insert(clip->samples()).second) << clip->name() << " sounds like another clip";
        }
    }
    for (int i = 0; i < kMusicCount; ++i) {
        // A clip is looked up by its identifier's number, so the list must keep the order of the
        // identifiers; a clip in the wrong slot shows here as a wrong name.
        EXPECT_EQ(music[static_cast<size_t>(i)]->name(), musicName(static_cast<MusicID>(i)));
        EXPECT_GT(music[static_cast<size_t>(i)]->length(), 5.0f) << "a track is a loop of whole bars";
    }
    for (int i = 0; i < kSfxCount; ++i) {
        EXPECT_EQ(effects[static_cast<size_t>(i)]->name(), sfxName(static_cast<SFXID>(i)));
        EXPECT_LT(effects[static_cast<size_t>(i)]->length(), 3.0f) << "an effect is short";
    }
}

}  // namespace
