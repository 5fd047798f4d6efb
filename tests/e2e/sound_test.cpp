// The sound a player hears, measured on the mixer's own output (no sound card needed): the key moments of
// the games make sound at a level that neither clips nor falls silent, every music track loops without a
// gap, and a whole level of Match Two, from the menu tap to the victory, never clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer_backend.h"
#include "platform/audio/voice_mixer.h"
#include "shell/flow/run_options.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/in_game_ui.h"
#include "shell/overlay/loading_ui.h"
#include "shell/sound/sound_manager.h"
#include "tests/support/harness.h"

namespace {

constexpr int kRate = engine::AudioClip::kSampleRate;
constexpr double kFloorDb = -45;  // quieter than this over 20 ms reads as silence here

// Mono levels of a stereo recording, one per frame, as fractions of full scale.
class Recording {
  public:
    void Pull(engine::VoiceMixer& mixer, size_t frames) {
        std::vector<int16_t> block(frames * 2);
        mixer.mix(block.data(), frames);
        for (size_t i = 0; i < frames; ++i) {
            const int16_t l = block[2 * i], r = block[2 * i + 1];
            peak_ = std::max({peak_, std::abs(l / 32768.0), std::abs(r / 32768.0)});
            clipped_ += l == INT16_MAX || l == INT16_MIN || r == INT16_MAX || r == INT16_MIN;
            mono_.push_back((l + r) / 65536.0);
        }
    }
    size_t size() const { return mono_.size(); }
    double peak() const { return peak_; }
    int clipped() const { return clipped_; }
    // Level in dBFS of `seconds` from `from` (a window of 20 ms by default).
    double Db(size_t from, double seconds = 0.02) const {
        const size_t n = static_cast<size_t>(seconds * kRate);
        double sum = 0;
        for (size_t i = from; i < std::min(mono_.size(), from + n); ++i) sum += mono_[i] * mono_[i];
        return 10 * std::log10(std::max(1e-12, sum / static_cast<double>(std::max<size_t>(n, 1))));
    }
    // The loudest 20 ms within [from, to).
    double LoudestDb(size_t from, size_t to) const {
        double best = -120;
        for (size_t i = from; i + kRate / 50 <= to; i += kRate / 100) best = std::max(best, Db(i));
        return best;
    }
    // The longest silent stretch (10 ms steps) within [from, to), in seconds.
    double LongestSilence(size_t from, size_t to) const {
        double longest = 0, run = 0;
        for (size_t i = from; i + kRate / 50 <= to; i += kRate / 100) {
            run = Db(i) < kFloorDb ? run + 0.01 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    }

  private:
    std::vector<double> mono_;
    double peak_ = 0;
    int clipped_ = 0;
};

class Sound : public ::testing::Test {
  protected:
    Sound() : h_(test::HarnessOptions::withBuildList()) {
        mixer_ = engine::installPulledMixerBackend(h_.engine());
        h_.engine().scenes().loadScene("0_Main", engine::LoadMode::Single);
        h_.step(5);
        SoundManager::StopMusic();
        h_.step(2);
    }
    // Steps the game `frames` frames, pulling the sound each one makes.
    void Play(Recording& r, int frames) {
        for (int i = 0; i < frames; ++i) {
            h_.step();
            owed_ += h_.engine().config().fixedFrameTime * kRate;
            const auto whole = static_cast<size_t>(owed_);
            owed_ -= static_cast<double>(whole);
            r.Pull(*mixer_, whole);
        }
    }

    test::Harness h_;
    engine::VoiceMixer* mixer_ = nullptr;
    double owed_ = 0;
};

TEST_F(Sound, KeyMomentsSoundNeitherClippedNorSilent) {
    struct Moment {
        SFXID sound;
        const char* what;
    };
    const Moment moments[] = {{SFXID::UIClick, "a tap"},         {SFXID::Win0, "a win"},
                              {SFXID::Lose0, "a loss"},          {SFXID::Die0, "a death"},
                              {SFXID::Tick, "a countdown tick"}, {SFXID::CannonFire, "a cannon"},
                              {SFXID::Bite, "a bite"},           {SFXID::Match, "a matched pair"}};
    for (const Moment& m : moments) {
        Recording r;
        Play(r, 6);  // quiet before
        const size_t start = r.size();
        SoundManager::PlaySFX(m.sound);
        Play(r, 40);
        EXPECT_LT(r.LoudestDb(0, start), kFloorDb) << "nothing sounds before " << m.what;
        const double loudest = r.LoudestDb(start, r.size());
        EXPECT_GT(loudest, -30) << m.what << " is too quiet to hear";
        EXPECT_LE(r.peak(), engine::VoiceMixer::kCeiling + 1e-3) << m.what;
        EXPECT_EQ(r.clipped(), 0) << m.what;
        SoundManager::StopAllSFX();
        Play(r, 2);
    }
}

TEST_F(Sound, EveryMusicTrackLoopsWithoutAGap) {
    for (int id = 0; id < kMusicCount; ++id) {
        SoundManager::PlayMusic(static_cast<MusicID>(id), true);
        h_.step(2);  // the voice starts
        const engine::AudioClipPtr& track = SoundManager::Instance->Musics[static_cast<size_t>(id)];
        if (!track) continue;  // a track the game does not have stays silent
        const auto length = static_cast<size_t>(track->lengthSeconds() * kRate);
        // Twice round, pulled straight from the mixer: the voice wraps inside it.
        Recording r;
        r.Pull(*mixer_, 2 * length);
        const size_t wrap = length;  // give or take the frame the voice started in
        const double inside = r.LongestSilence(kRate / 10, length - kRate / 10);
        const double across = r.LongestSilence(wrap - kRate / 4, wrap + kRate / 4);
        EXPECT_LE(across, inside + 0.03) << musicName(static_cast<MusicID>(id)) << ": a gap where it loops";
        EXPECT_GT(r.LoudestDb(0, r.size()), -30) << musicName(static_cast<MusicID>(id));
        EXPECT_EQ(r.clipped(), 0) << musicName(static_cast<MusicID>(id));
        SoundManager::StopMusic();
        h_.step(2);
        Recording rest;
        rest.Pull(*mixer_, kRate / 10);
    }
}

TEST_F(Sound, ALevelOfMatchTwoFromTheMenuTapToItsEndNeverClips) {
    shell::RunOptionsOf(h_.engine()).autoplay = "win";  // the level's bot plays it through
    Recording r;
    h_.tap("MainUI/MainMenu/Cards/14_Match_Two");
    Play(r, 2);
    EXPECT_GT(r.LoudestDb(0, r.size()), -30) << "the menu tap is heard";
    ASSERT_TRUE(h_.stepUntil(
        [] {
            const MainUI& ui = *MainUI::Instance;
            return ui.InGameUI->TapToPlay->activeInHierarchy() &&
                   !ui.LoadingUI->gameObject()->activeInHierarchy();
        },
        10));
    Play(r, 30);
    h_.tap("MainUI/InGameUI/TapToPlay");
    size_t won = 0;  // where the victory panel showed
    for (int frame = 0; frame < 90 * 60 && !won; ++frame) {
        Play(r, 1);
        if (MainUI::Instance->InGameUI->Victory->activeInHierarchy()) won = r.size();
    }
    ASSERT_NE(won, 0u) << "the bot did not win the level";
    Play(r, 90);
    EXPECT_GT(r.LoudestDb(won > kRate ? won - kRate : 0, r.size()), -30) << "the win is heard";
    EXPECT_EQ(r.clipped(), 0);
    EXPECT_LE(r.peak(), engine::VoiceMixer::kCeiling + 1e-3);
    // The music carries the level: no second of it goes silent.
    double quietest = 0;
    for (size_t at = 5 * kRate; at + kRate <= r.size(); at += kRate)
        quietest = std::min(quietest, r.Db(at, 1.0));
    EXPECT_GT(quietest, kFloorDb) << "a silent second in the level";
}

}  // namespace
