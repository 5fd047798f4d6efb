// Synthesised clips: lengths, range, repeatability, note lists and the ready-made sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/sound_library.h"
#include "platform/audio/synth.h"

using namespace engine;
using synth::Wave;

namespace {

// These tests build clips through the synth and sounds helpers and check the samples that come
// out, with no audio device involved. Lengths are compared as exact sample counts, while levels
// are compared within a small tolerance because samples are stored in steps. Note text goes
// through parseNotes into a list of notes, which sequence then places on the beat. The checks need
// no order between tests, since each one makes its own clips from its arguments.
constexpr double kRate = AudioClip::kSampleRate;
constexpr float kStep = 1 / AudioClip::kFullScale;  // one step of a stored sample

// The comparison is negated so that NaN fails too: both of its comparisons are false, whereas
// testing for s < -1 or s > 1 would let it through.
bool inRange(const AudioClip& clip) {
    for (float s : clip.samples())
        if (!(s >= -1.0f && s <= 1.0f)) return false;
    return true;
}

}  // namespace

TEST(AudioSynth, EachHelperMakesTheLengthAskedFor) {
    struct Case {
        std::string what;
        AudioClipPtr clip;
        double seconds;
    };
    // Lengths in beats become seconds as beats * 60 / bpm: 1 + 0.5 + 0.5 beats at 120 bpm last 1.0
    // s. The last argument of sequence fixes the total, so one beat is padded to 8 (4.0 s) and
    // sixteen are cut to 4 (2.0 s). The mix ends with its later part, 0.25 + 0.5 = 0.75 s. In
    // concat the null clip adds neither length nor a gap: 0.5 + 0.1 + 0.25 = 0.85 s. Negative and
    // NaN lengths still give a clip, an empty one.
    const std::vector<Case> cases{
        {"tone", synth::tone("t", Wave::Sine, 440, 0.25f), 0.25},
        {"sweep", synth::sweep("s", Wave::Saw, 200, 800, 0.4f), 0.4},
        {"chord", synth::chord("c", Wave::Triangle, {261.6f, 329.6f, 392.0f}, 1.0f), 1.0},
        {"noise", synth::noise("n", {0.3f, 0.5f, 800.0f, 200.0f, 7}), 0.3},
        {"sequence", synth::sequence("q", synth::parseNotes("C4 D4:0.5 R:0.5"), 120.0f), 1.0},
        {"padded sequence", synth::sequence("p", synth::parseNotes("C4"), 120.0f, {}, 8.0f), 4.0},
        {"cut sequence", synth::sequence("k", synth::parseNotes("C4:16"), 120.0f, {}, 4.0f), 2.0},
        {"mix",
         synth::mix("m", {{synth::tone("a", Wave::Sine, 440, 0.5f)},
                          {synth::tone("b", Wave::Sine, 660, 0.5f), 0.25f}}),
         0.75},
        {"concat",
         synth::concat(
             "j",
             {synth::tone("a", Wave::Sine, 440, 0.5f), nullptr, synth::tone("b", Wave::Sine, 660, 0.25f)},
             0.1f),
         0.85},
        {"negative", synth::tone("bad", Wave::Sine, 440, -1.0f), 0.0},
        {"not a number", synth::tone("bad", Wave::Sine, 440, std::nanf("")), 0.0},
        {"too long", synth::tone("huge", Wave::Sine, 440, 1e6f), synth::kMaxSeconds},
        {"four bars", sounds::barLoop("theme", "C4 E4 G4 C5", "C2:4", 96.0f), 16 * 60.0 / 96.0},
    };
    for (const Case& c : cases) {
        // Stops here on a null clip, because the next checks dereference it.
        ASSERT_TRUE(c.clip) << c.what;
        EXPECT_EQ(c.clip->sampleCount(), static_cast<size_t>(std::llround(c.seconds * kRate))) << c.what;
        EXPECT_TRUE(inRange(*c.clip)) << c.what;
    }
}

TEST(AudioSynth, EnvelopeRisesHoldsAndFadesWithinTheSound) {
    // Attack 0.1 s, decay 0.1 s, sustain level 0.5, release 0.2 s. In a 1 s sound the release
    // starts at 0.8 s, so 0.9 s is halfway down from 0.5, which gives 0.25.
    const synth::Envelope adsr{0.1f, 0.1f, 0.5f, 0.2f};
    EXPECT_EQ(synth::envelopeAt(adsr, 0.0f, 1.0f), 0.0f);
    EXPECT_NEAR(synth::envelopeAt(adsr, 0.05f, 1.0f), 0.5f, 1e-6);
    EXPECT_NEAR(synth::envelopeAt(adsr, 0.1f, 1.0f), 1.0f, 1e-6);
    EXPECT_NEAR(synth::envelopeAt(adsr, 0.5f, 1.0f), 0.5f, 1e-6);
    EXPECT_NEAR(synth::envelopeAt(adsr, 0.9f, 1.0f), 0.25f, 1e-6);
    EXPECT_NEAR(synth::envelopeAt(adsr, 1.0f, 1.0f), 0.0f, 1e-6);
    // A sound shorter than its envelope squeezes it rather than being cut off loud.
    EXPECT_NEAR(synth::envelopeAt(adsr, 0.2f, 0.2f), 0.0f, 1e-6);
    // The stages add up to 0.4 s, so in a 0.2 s sound each takes half its time: the attack peaks
    // at 0.05 s, where the unsqueezed envelope would only have reached 0.5.
    EXPECT_NEAR(synth::envelopeAt(adsr, 0.05f, 0.2f), 1.0f, 1e-6);

    const AudioClipPtr beep = synth::tone("beep", Wave::Square, 440, 0.2f, 0.5f);
    EXPECT_NEAR(beep->peak(), 0.5f, 1e-3);
    EXPECT_LT(std::fabs(beep->samples().front()), 1e-3f);
    EXPECT_LT(std::fabs(beep->samples().back()), 1e-3f);  // ends silent: no click when it stops or loops
}

TEST(AudioSynth, SameArgumentsSameSamplesAndSeedsMakeVariants) {
    EXPECT_EQ(sounds::explosion(3)->samples(), sounds::explosion(3)->samples());
    EXPECT_NE(sounds::explosion(3)->samples(), sounds::explosion(4)->samples());
    // The names differ but the samples must not: a clip's name has no part in the sound.
    EXPECT_EQ(synth::noise("a", {}).get()->samples(), synth::noise("b", {}).get()->samples());
    EXPECT_EQ(sounds::barLoop("x", "C4 D4 E4", "", 120)->samples(),
              sounds::barLoop("y", "C4 D4 E4", "", 120)->samples());
}

TEST(AudioSynth, MixingScalesDownRatherThanClipping) {
    // The flat envelope (no attack, decay or release, sustain 1) keeps the square wave at full
    // level, so two copies add up to 2.0 and must be halved. The null part is skipped.
    const AudioClipPtr loud = synth::tone("loud", Wave::Square, 100, 0.5f, 1.0f, {0, 0, 1, 0});
    const AudioClipPtr both = synth::mix("both", {{loud}, {loud}, {nullptr}});
    EXPECT_NEAR(both->peak(), 1.0f, kStep);
    // The shape survives: scaled, a square wave is still flat-topped, not crushed.
    EXPECT_NEAR(both->sample(10), loud->sample(10), kStep);

    // A gain of 0.25 must stay at 0.25: mixing scales down a sum that is too loud but does not
    // raise a quiet one to full level.
    const AudioClipPtr quiet = synth::mix("quiet", {{loud, 0.0f, 0.25f}});
    EXPECT_NEAR(quiet->peak(), 0.25f, kStep);
}

TEST(AudioSynth, NoteNames) {
    // Octave n starts at 12 * (n + 1), so F#3 is 48 + 6 = 54 and Bb5 is 72 + 10 = 82. The result
    // is -1 for text that is not a note and for notes above 127, such as B#9 at 120 + 12 = 132.
    const std::vector<std::pair<std::string, int>> cases{
        {"C4", 60},  {"A4", 69}, {"F#3", 54}, {"Bb5", 82}, {"c-1", 0},  {"G9", 127}, {"H2", -1},
        {"C10", -1}, {"C", -1},  {"C#", -1},  {"", -1},    {"A4x", -1}, {"B#9", -1},
    };
    for (const auto& [name, midi] : cases) EXPECT_EQ(synth::noteNumber(name), midi) << name;
    EXPECT_FLOAT_EQ(synth::midiToFrequency(69), 440.0f);
    EXPECT_NEAR(synth::midiToFrequency(60), 261.63f, 0.01f);
}

TEST(AudioSynth, NoteListsKeepTheirTimingEvenWithBadTokens) {
    // A token that cannot be read becomes a rest instead of vanishing, so the notes after it stay
    // on their beats. X9:3 keeps its three beats because its length is valid; a bad length, as in
    // E4:zero or G4:-1, turns the whole token into a one-beat rest. Plain numbers are MIDI notes,
    // so 200 is out of range.
    const auto notes = synth::parseNotes(" C4:2, 64  R:0.5 - X9:3 E4:zero 200 G4:-1 ");
    const std::vector<synth::Note> expected{{60, 2}, {64, 1}, {-1, 0.5f}, {-1, 1},
                                            {-1, 3}, {-1, 1}, {-1, 1},    {-1, 1}};
    ASSERT_EQ(notes.size(), expected.size());
    for (size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].midi, expected[i].midi) << "note " << i;
        EXPECT_FLOAT_EQ(notes[i].beats, expected[i].beats) << "note " << i;
    }
}

TEST(AudioSynth, SequenceNotesSoundOnTheirBeatsAndRestsAreSilent) {
    // 120 bpm: a beat is 0.5 s. A, rest, A; gate 0.5 leaves the second half of each note silent.
    const synth::Instrument lead{Wave::Square, 0.5f, 0.5f, {0.0f, 0.0f, 1.0f, 0.0f}};
    const AudioClipPtr tune = synth::sequence("tune", synth::parseNotes("A4 R A4"), 120.0f, lead);
    const std::vector<float> s = tune->samples();
    // Peak level over the half-open span from..to, in seconds. The clip lasts 3 * 0.5 = 1.5 s, so
    // spans must end by then to stay inside s.
    auto loudest = [&](double from, double to) {
        float peak = 0.0f;
        for (size_t i = static_cast<size_t>(from * kRate); i < static_cast<size_t>(to * kRate); ++i)
            peak = std::max(peak, std::fabs(s[i]));
        return peak;
    };
    EXPECT_NEAR(loudest(0.0, 0.25), 0.5f, kStep);
    // Covers the closed gate of the first note and the whole rest; it starts slightly after 0.25 s
    // to stay clear of the gate's edge.
    EXPECT_EQ(loudest(0.26, 1.0), 0.0f);
    EXPECT_NEAR(loudest(1.0, 1.25), 0.5f, kStep);
    EXPECT_EQ(loudest(1.26, 1.5), 0.0f);
}

TEST(AudioSynth, ReadyMadeSoundsAreAudibleInRangeAndDistinct) {
    const std::vector<AudioClipPtr> all{
        sounds::click(),
        sounds::tick(),
        sounds::coin(),
        sounds::pickup(),
        sounds::match(),
        sounds::wrong(),
        sounds::spinTicks(),
        sounds::lamp(0),
        sounds::lamp(1),
        sounds::lamp(2),
        sounds::whoosh(),
        sounds::explosion(),
        sounds::shot(),
        sounds::hit(),
        sounds::bite(),
        sounds::laugh(),
        sounds::winFanfare(),
        sounds::loseSlide(),
        sounds::countdownBeep(),
        sounds::countdownBeep(true),
        sounds::barLoop("loop", "E5 D5 C5 D5 E5 E5 E5:2", "C3:2 G2:2", 110.0f),
    };
    for (size_t i = 0; i < all.size(); ++i) {
        const AudioClip& clip = *all[i];
        EXPECT_GT(clip.length(), 0.01f) << clip.name();
        EXPECT_LT(clip.length(), 10.0f) << clip.name();
        EXPECT_GT(clip.peak(), 0.1f) << clip.name();
        EXPECT_TRUE(inRange(clip)) << clip.name();
        // Compares each pair once, so variants such as the three lamps need both their own name
        // and their own samples.
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(clip.name(), all[j]->name());
            EXPECT_NE(clip.samples(), all[j]->samples()) << clip.name() << " sounds like " << all[j]->name();
        }
    }
}

TEST(AudioSynth, AClipTurnsBrokenSamplesIntoSilence) {
    // Only the finite 3.0 is clamped to full scale; NaN and minus infinity become 0, so infinity
    // is treated as broken and not as very loud.
    const AudioClip clip("broken", {0.5f, std::nanf(""), 3.0f, -INFINITY, -0.25f});
    const float expected[] = {0.5f, 0.0f, 1.0f, 0.0f, -0.25f};
    ASSERT_EQ(clip.sampleCount(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(clip.sample(i), expected[i], kStep) << i;
    EXPECT_FLOAT_EQ(clip.lengthSeconds(), 5.0 / kRate);
}
