/*
 * Computes sounds as float samples at the clip rate and wraps them in shared, constant clips.
 * Tones, sweeps, chords and tunes go through renderTone, which adds one enveloped wave into a
 * buffer; noise shapes a seeded random stream instead, and mix and concat build new clips out of
 * finished ones. A tune can start as text: parseNotes turns it into notes, reading pitch names
 * with noteNumber, and sequence places them by beat. Unusable lengths, tempos and volumes are
 * replaced by a default or by silence, so callers get a clip either way.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/core/log.h"

namespace engine::synth {
namespace {

// A double, so that dividing a sample index by it gives fractional seconds instead of an integer
// division.
constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Sample count for a length, or 0 (with a warning) for a length that is not a usable number.
size_t sampleCountFor(const std::string& name, float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        log::warn("audio: sound '" + name + "' has no usable length; it is made silent and empty");
        return 0;
    }
    if (seconds > kMaxSeconds) {
        log::warn("audio: sound '" + name + "' is longer than " + std::to_string(int(kMaxSeconds)) +
                  " s; it is cut there");
        seconds = kMaxSeconds;
    }
    return static_cast<size_t>(std::llround(seconds * kRate));
}

float clampVolume(float volume) {
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

// One period of a wave at `phase` cycles (only the fraction counts), in [-1, 1].
float waveAt(Wave wave, double phase) {
    // Subtracting the floor leaves the fraction: phase 2.25 becomes 0.25, a quarter of the way
    // through the period.
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * p));
        case Wave::Square:
            return p < 0.5 ? 1.0f : -1.0f;
        case Wave::Triangle:
            // Rises from -1 at the start of the period to 1 at its middle, then falls back. Of the
            // four shapes only the sine starts at zero, so the others begin with a jump unless the
            // envelope has an attack.
            return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case Wave::Saw:
            return static_cast<float>(2.0 * p - 1.0);
    }
    return 0.0f;
}

// A gliding tone added into `out` from sample `start`, `count` samples long.
void renderTone(std::vector<float>& out, size_t start, size_t count, Wave wave, double fromHz, double toHz,
                float volume, const Envelope& envelope) {
    const float duration = static_cast<float>(count / kRate);
    // A glide by ratio sounds even to the ear: from 200 to 800 Hz it passes 400 Hz halfway. It
    // needs both ends above zero; otherwise the glide is linear.
    const bool exponential = fromHz > 0.0 && toHz > 0.0 && fromHz != toHz;
    double phase = 0.0;
    for (size_t i = 0; i < count && start + i < out.size(); ++i) {
        // Runs from 0 at the first sample to exactly 1 at the last; a single sample stays at 0,
        // avoiding a division by zero.
        const double u = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
        const double hz = exponential ? fromHz * std::pow(toHz / fromHz, u) : fromHz + (toHz - fromHz) * u;
        const float t = static_cast<float>(i / kRate);
        out[start + i] += volume * envelopeAt(envelope, t, duration) * waveAt(wave, phase);
        // The phase is summed step by step rather than computed as frequency times time, which
        // keeps the wave continuous while the frequency changes.
        phase += std::max(0.0, hz) / kRate;
    }
}

// Limits a frequency to half the sample rate, the highest that samples can represent. At 0 Hz,
// also the result for NaN or infinity, the phase stands still and the wave holds its starting
// value.
float safeHz(float hz) {
    return std::isfinite(hz) ? std::clamp(hz, 0.0f, static_cast<float>(kRate / 2)) : 0.0f;
}

AudioClipPtr makeClip(std::string name, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

// A small, fixed generator (splitmix64) so noise is identical everywhere.
class NoiseGenerator {
  public:
    explicit NoiseGenerator(uint64_t seed) : state_(seed) {}
    float next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The top 53 bits, as many as a double holds exactly, become a fraction from 0 to 1, which
        // is then stretched to the range -1 to 1.
        return static_cast<float>(static_cast<double>(z >> 11) / 9007199254740992.0 * 2.0 - 1.0);
    }

  private:
    uint64_t state_;
};

// Divides every sample by the peak when it exceeds 1, so the balance between layers is kept where
// clipping would distort. Quieter sound is left alone, not raised.
void scaleIntoRange(std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    if (peak > 1.0f)
        for (float& s : samples) s /= peak;
}

}  // namespace

// Level at `t` seconds: up to 1 during the attack, down to the sustain level during the decay,
// held, then down to 0 over the release, which ends at `duration`. Outside the sound it is 0.
float envelopeAt(const Envelope& envelope, float t, float duration) {
    if (!(duration > 0.0f) || t < 0.0f || t > duration) return 0.0f;
    auto positive = [](float v) { return std::isfinite(v) ? std::max(0.0f, v) : 0.0f; };
    float attack = positive(envelope.attack);
    float decay = positive(envelope.decay);
    float release = positive(envelope.release);
    const float sustain = std::isfinite(envelope.sustain) ? std::clamp(envelope.sustain, 0.0f, 1.0f) : 0.0f;
    const float parts = attack + decay + release;
    // Parts that do not fit are shortened in proportion: 0.1, 0.2 and 0.3 s in a 0.3 s sound are
    // halved to 0.05, 0.1 and 0.15 s, and no time is left for holding the sustain.
    if (parts > duration) {
        const float shrink = duration / parts;
        attack *= shrink;
        decay *= shrink;
        release *= shrink;
    }
    // With a zero attack or decay its test cannot succeed, so neither division is ever by zero.
    if (t < attack) return t / attack;
    if (t < attack + decay) return 1.0f - (1.0f - sustain) * (t - attack) / decay;
    const float releaseStart = duration - release;
    if (t < releaseStart || release <= 0.0f) return sustain;
    return sustain * std::max(0.0f, (duration - t) / release);
}

// Note 69 is 440 Hz and every 12 notes double the frequency, so 81 gives 880 Hz and 57 gives 220
// Hz.
float midiToFrequency(int midi) {
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

// Reads a letter, an optional # or b, and an octave from -1 to 9. "C4" gives (4 + 1) * 12 + 0 = 60
// and "Bb3" gives 4 * 12 + 10 = 58. Anything else, or a result outside 0 to 127, gives -1.
int noteNumber(std::string_view name) {
    if (name.empty()) return -1;
    // Semitones above C, because the octave number changes at C and not at A.
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = static_cast<char>(name[0] & ~0x20);     // upper case
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
        semitone += name[i] == '#' ? 1 : -1;
        ++i;
    }
    int octave = 0;
    const auto rest = name.substr(i);
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), octave);
    // The octave must use up the whole remainder, so "C4x" and a bare "C" are both refused.
    if (rest.empty() || ec != std::errc() || end != rest.data() + rest.size() || octave < -1 || octave > 9)
        return -1;
    const int midi = (octave + 1) * 12 + semitone;
    return midi >= 0 && midi <= 127 ? midi : -1;
}

AudioClipPtr tone(std::string name, Wave wave, float frequency, float seconds, float volume,
                  const Envelope& envelope) {
    return sweep(std::move(name), wave, frequency, frequency, seconds, volume, envelope);
}

AudioClipPtr sweep(std::string name, Wave wave, float fromHz, float toHz, float seconds, float volume,
                   const Envelope& envelope) {
    std::vector<float> samples(sampleCountFor(name, seconds), 0.0f);
    renderTone(samples, 0, samples.size(), wave, safeHz(fromHz), safeHz(toHz), clampVolume(volume), envelope);
    return makeClip(std::move(name), std::move(samples));
}

AudioClipPtr chord(std::string name, Wave wave, const std::vector<float>& frequencies, float seconds,
                   float volume, const Envelope& envelope) {
    std::vector<float> samples(sampleCountFor(name, seconds), 0.0f);
    if (!frequencies.empty()) {
        // Sharing the volume out keeps the sum within it even when all the waves peak together:
        // three notes at 0.6 get 0.2 each.
        const float each = clampVolume(volume) / static_cast<float>(frequencies.size());
        for (float hz : frequencies)
            renderTone(samples, 0, samples.size(), wave, safeHz(hz), safeHz(hz), each, envelope);
    }
    return makeClip(std::move(name), std::move(samples));
}

// Works in two passes, since the peak of the filtered noise is known only after the last sample.
// The same burst, seed included, gives the same samples each time.
AudioClipPtr noise(std::string name, const NoiseBurst& burst) {
    std::vector<float> samples(sampleCountFor(name, burst.seconds), 0.0f);
    NoiseGenerator generator(burst.seed);
    const double fromHz = safeHz(burst.cutoffHz);
    // Without an end cutoff the filter stays at its starting one; a starting cutoff of 0 leaves
    // the noise unfiltered.
    const double toHz = burst.cutoffEndHz > 0.0f ? safeHz(burst.cutoffEndHz) : fromHz;
    double filtered = 0.0;
    float peak = 0.0f;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float white = generator.next();
        if (fromHz <= 0.0) {
            samples[i] = white;
        } else {
            // One-pole low pass; its cutoff glides like a sweep.
            const double u = samples.size() > 1 ? static_cast<double>(i) / (samples.size() - 1) : 0.0;
            const double hz = toHz > 0.0 ? fromHz * std::pow(toHz / fromHz, u) : fromHz;
            // The share of the gap to the new sample closed at each step: about 0.13 for a 1000 Hz
            // cutoff at 44100 Hz. A lower cutoff gives a smaller share and a duller sound.
            const double k = 1.0 - std::exp(-kTwoPi * hz / kRate);
            filtered += k * (white - filtered);
            samples[i] = static_cast<float>(filtered);
        }
        peak = std::max(peak, std::fabs(samples[i]));
    }
    // Filtering takes loudness away; scaling back to full range keeps `volume` the burst's peak.
    const float volume = clampVolume(burst.volume);
    // Taken from the samples really made, so the release still ends with the clip when its length
    // was cut.
    const float duration = static_cast<float>(samples.size() / kRate);
    for (size_t i = 0; i < samples.size(); ++i) {
        const float normalised = peak > 0.0f ? samples[i] / peak : 0.0f;
        samples[i] =
            volume * envelopeAt(burst.envelope, static_cast<float>(i / kRate), duration) * normalised;
    }
    return makeClip(std::move(name), std::move(samples));
}

std::vector<Note> parseNotes(std::string_view text) {
    std::vector<Note> notes;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = text.find_first_not_of(" \t\r\n,", pos);
        if (start == std::string_view::npos) break;
        size_t end = text.find_first_of(" \t\r\n,", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view token = text.substr(start, end - start);
        pos = end;

        Note note;
        std::string_view pitch = token;
        bool readable = true;
        if (const size_t colon = token.find(':'); colon != std::string_view::npos) {
            pitch = token.substr(0, colon);
            // Copied because strtof needs a terminated string, which a view into the text does not
            // provide.
            const std::string beats(token.substr(colon + 1));
            char* after = nullptr;
            const float value = std::strtof(beats.c_str(), &after);
            if (beats.empty() || *after != '\0' || !std::isfinite(value) || value <= 0.0f)
                readable = false;
            else
                note.beats = value;
        }
        if (pitch == "R" || pitch == "r" || pitch == "-") {
            note.midi = -1;
        } else if (!pitch.empty() && std::isdigit(static_cast<unsigned char>(pitch[0]))) {
            int midi = -1;
            const auto [p, ec] = std::from_chars(pitch.data(), pitch.data() + pitch.size(), midi);
            if (ec != std::errc() || p != pitch.data() + pitch.size() || midi < 0 || midi > 127)
                readable = false;
            else
                note.midi = midi;
        } else {
            note.midi = noteNumber(pitch);
            if (note.midi < 0) readable = false;
        }
        if (!readable) {
            log::warn("audio: note '" + std::string(token) + "' cannot be read; it is played as a rest");
            // Beats that were read before the pitch failed are kept: "H4:2" becomes a rest of two
            // beats.
            note.midi = -1;
        }
        notes.push_back(note);
    }
    return notes;
}

AudioClipPtr sequence(std::string name, const std::vector<Note>& notes, float bpm,
                      const Instrument& instrument, float totalBeats) {
    if (!std::isfinite(bpm) || bpm <= 0.0f) {
        log::warn("audio: tune '" + name + "' has no usable tempo; 120 beats per minute are used");
        bpm = 120.0f;
    }
    const double secondsPerBeat = 60.0 / bpm;
    double tuneBeats = 0.0;
    for (const Note& n : notes) tuneBeats += std::max(0.0f, n.beats);
    // A given total wins over the sum of the notes: a longer one pads the end with silence, a
    // shorter one cuts the tune. Four beats at 120 per minute ask for 2 s.
    const double beats = totalBeats > 0.0f ? totalBeats : tuneBeats;
    std::vector<float> samples(sampleCountFor(name, static_cast<float>(beats * secondsPerBeat)), 0.0f);

    // The part of its length for which a note sounds; the remainder is silent and separates
    // repeated notes.
    const float gate = std::isfinite(instrument.gate) ? std::clamp(instrument.gate, 0.05f, 1.0f) : 1.0f;
    const float volume = clampVolume(instrument.volume);
    double beat = 0.0;
    for (const Note& n : notes) {
        const double length = std::max(0.0f, n.beats);
        // Note starts are placed from the beat count, not by adding lengths, so long tunes never drift.
        const size_t start = static_cast<size_t>(std::llround(beat * secondsPerBeat * kRate));
        // Advanced before the rest check below, so that a rest takes up its time too.
        beat += length;
        // Lengths are never negative, so no later note could start earlier and fit.
        if (start >= samples.size()) break;
        if (n.midi < 0) continue;
        const size_t wanted = static_cast<size_t>(std::llround(length * gate * secondsPerBeat * kRate));
        // A note running past the end is shortened before it is rendered, so its envelope is
        // fitted to the shorter length and its release is not chopped off.
        const size_t count = std::min(wanted, samples.size() - start);
        const double hz = midiToFrequency(n.midi);
        renderTone(samples, start, count, instrument.wave, hz, hz, volume, instrument.envelope);
    }
    return makeClip(std::move(name), std::move(samples));
}

// The first pass finds where the last layer ends, the second adds the layers up. Empty layers are
// skipped in both, and an offset that is negative or not finite counts as 0.
AudioClipPtr mix(std::string name, const std::vector<Layer>& layers) {
    size_t length = 0;
    auto startOf = [](const Layer& l) {
        return std::isfinite(l.offset) && l.offset > 0.0f
                   ? static_cast<size_t>(std::llround(l.offset * kRate))
                   : size_t{0};
    };
    for (const Layer& l : layers)
        if (l.clip) length = std::max(length, startOf(l) + l.clip->sampleCount());
    std::vector<float> samples(std::min(length, sampleCountFor(name, kMaxSeconds)), 0.0f);
    for (const Layer& l : layers) {
        if (!l.clip) continue;
        const float gain = std::isfinite(l.gain) ? l.gain : 0.0f;
        const size_t start = startOf(l);
        for (size_t i = 0; i < l.clip->sampleCount() && start + i < samples.size(); ++i)
            samples[start + i] += gain * l.clip->sample(i);
    }
    // Done after all layers are in, as only the sum shows the peak: two layers meeting at 0.8 each
    // reach 1.6, and the whole mix is divided by that.
    scaleIntoRange(samples);
    return makeClip(std::move(name), std::move(samples));
}

AudioClipPtr concat(std::string name, const std::vector<AudioClipPtr>& clips, float gapSeconds) {
    const size_t gap = std::isfinite(gapSeconds) && gapSeconds > 0.0f ? sampleCountFor(name, gapSeconds) : 0;
    const size_t cap = sampleCountFor(name, kMaxSeconds);
    std::vector<float> samples;
    bool first = true;
    for (const AudioClipPtr& clip : clips) {
        if (!clip) continue;
        // The gap goes before each clip but the first one present, so none is left at either end.
        if (!first) samples.insert(samples.end(), gap, 0.0f);
        first = false;
        for (size_t i = 0; i < clip->sampleCount(); ++i) samples.push_back(clip->sample(i));
        // Checked after each clip, which ends the work early: the excess is cut off and the
        // remaining clips are not read.
        if (samples.size() >= cap) {
            samples.resize(cap);
            break;
        }
    }
    return makeClip(std::move(name), std::move(samples));
}

}  // namespace engine::synth
