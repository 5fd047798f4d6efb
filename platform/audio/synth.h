#pragma once
// Sound synthesis for the game's effects and music loops: every clip is made in code at start.
//
// All helpers are deterministic: the same arguments give the same samples on every run and machine (noise
// comes from its own generator seeded by the caller, never from the game's shared random generator, so
// making a sound does not change what the game rolls next). Samples always lie in [-1, 1].
//
// Lengths are capped at kMaxSeconds; a negative or non-number length gives an empty clip with a warning.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace engine::synth {

inline constexpr float kMaxSeconds = 120.0f;

enum class Wave { Sine, Square, Triangle, Saw };

// Attack, decay and release are seconds; sustain is a level from 0 to 1. The release is the tail end of the
// sound's own length (0.3 s with a release of 0.1 s holds for 0.2 s and fades for 0.1 s), so a note never
// rings past its length and a sequence stays on the beat. When attack + decay + release is longer than the
// sound, the three shrink in proportion.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.8f;
    float release = 0.05f;
};

// The envelope's gain at `t` seconds into a sound `duration` seconds long.
float envelopeAt(const Envelope& envelope, float t, float duration);

// 69 (A4) is 440 Hz; 12 steps make an octave.
float midiToFrequency(int midi);
// "C4" is 60; sharps "F#3", flats "Bb5", octaves -1..9. -1 when the text is not a note name.
int noteNumber(std::string_view name);

// One tone of `seconds`, peak `volume` (0..1).
AudioClipPtr tone(std::string name, Wave wave, float frequency, float seconds, float volume = 0.5f,
                  const Envelope& envelope = {});
// A tone gliding from `fromHz` to `toHz` (evenly in pitch, so an octave takes the same time anywhere).
AudioClipPtr sweep(std::string name, Wave wave, float fromHz, float toHz, float seconds, float volume = 0.5f,
                   const Envelope& envelope = {});
// Several tones at once, sharing the peak `volume`.
AudioClipPtr chord(std::string name, Wave wave, const std::vector<float>& frequencies, float seconds,
                   float volume = 0.5f, const Envelope& envelope = {});

struct NoiseBurst {
    float seconds = 0.2f;
    float volume = 0.5f;
    float cutoffHz = 0.0f;     // 0: white noise; else low-passed below this frequency
    float cutoffEndHz = 0.0f;  // the cutoff glides to this by the end (0: stays at cutoffHz)
    uint64_t seed = 1;
    Envelope envelope{};
};
AudioClipPtr noise(std::string name, const NoiseBurst& burst);

// A note of a tune: a MIDI number (negative: a rest) and its length in beats.
struct Note {
    int midi = -1;
    float beats = 1.0f;
};
// Reads a note list such as "C4:1 E4:0.5 R:0.5 G4 67:2": each token is a note name or a MIDI number (0..127),
// or R / - for a rest, with ":beats" when it is not one beat. A token that cannot be read is logged and kept
// as a rest of its length, so the rest of the tune stays in time.
std::vector<Note> parseNotes(std::string_view text);

// How the notes of a sequence sound.
struct Instrument {
    Wave wave = Wave::Square;
    float volume = 0.3f;
    float gate = 0.9f;  // part of each note's length that sounds (the rest is silence, for detached notes)
    Envelope envelope{0.005f, 0.04f, 0.7f, 0.03f};
};
// The notes one after the other at `bpm` beats per minute. With `totalBeats` > 0 the clip is exactly that
// long (notes past it are cut short, a shorter tune is padded with silence), so it loops on the bar.
AudioClipPtr sequence(std::string name, const std::vector<Note>& notes, float bpm,
                      const Instrument& instrument = {}, float totalBeats = 0.0f);

struct Layer {
    AudioClipPtr clip;
    float offset = 0.0f;  // seconds from the start of the mix
    float gain = 1.0f;
};
// The layers summed; when the sum would leave [-1, 1] the whole mix is scaled down (never clipped).
// Missing clips are skipped.
AudioClipPtr mix(std::string name, const std::vector<Layer>& layers);
// The clips one after the other with `gapSeconds` of silence between them. Missing clips are skipped.
AudioClipPtr concat(std::string name, const std::vector<AudioClipPtr>& clips, float gapSeconds = 0.0f);

}  // namespace engine::synth
