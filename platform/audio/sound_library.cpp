/*
 * Builds finished clips by combining the synth helpers: a single tone, sweep or noise burst where
 * one is enough, mix for parts that overlap or start at an offset, concat for parts that follow
 * each other. Nothing is kept between calls, so a clip depends only on the arguments given. The
 * tunes go through parseNotes and sequence first, and barLoop passes the same beat total to both
 * of its lines so that they end together.
 */
#include "platform/audio/sound_library.h"

#include <algorithm>

#include "platform/core/log.h"

namespace engine::sounds {

using synth::Envelope;
using synth::Wave;

namespace {
constexpr Envelope kPluck{0.002f, 0.03f, 0.5f, 0.03f};
// The stages add up to 0.121 s. In the 0.05 s and 0.06 s bursts below they shrink to less than
// half, and no steady part is left.
constexpr Envelope kPercussive{0.001f, 0.02f, 0.4f, 0.1f};
}  // namespace

AudioClipPtr click() {
    return synth::tone("click", Wave::Triangle, 1800.0f, 0.04f, 0.6f, {0.001f, 0.01f, 0.3f, 0.02f});
}

AudioClipPtr tick() {
    return synth::tone("tick", Wave::Square, 2400.0f, 0.025f, 0.3f, {0.0005f, 0.005f, 0.3f, 0.015f});
}

AudioClipPtr coin() {
    return synth::concat(
        "coin", {synth::tone("coin.low", Wave::Square, synth::midiToFrequency(83), 0.07f, 0.35f, kPluck),
                 synth::tone("coin.high", Wave::Square, synth::midiToFrequency(88), 0.25f, 0.35f,
                             {0.002f, 0.03f, 0.6f, 0.15f})});
}

AudioClipPtr pickup() {
    return synth::sequence("pickup", synth::parseNotes("C5:0.5 E5:0.5 G5:0.5 C6:1"), 480.0f,
                           {Wave::Square, 0.3f, 0.95f, kPluck});
}

AudioClipPtr match() {
    return synth::mix("match", {{synth::tone("match.a", Wave::Sine, synth::midiToFrequency(76), 0.35f, 0.5f,
                                             {0.002f, 0.05f, 0.5f, 0.25f})},
                                {synth::tone("match.b", Wave::Sine, synth::midiToFrequency(83), 0.4f, 0.5f,
                                             {0.002f, 0.05f, 0.5f, 0.3f}),
                                 0.08f}});
}

AudioClipPtr wrong() {
    return synth::sweep("wrong", Wave::Saw, 160.0f, 110.0f, 0.35f, 0.4f, {0.005f, 0.05f, 0.8f, 0.08f});
}

AudioClipPtr spinTicks() {
    std::vector<synth::Layer> layers;
    const AudioClipPtr one = tick();
    float at = 0.0f;
    // The gaps grow from 0.05 s to 0.27 s between ticks, which puts the last tick at 3.68 s. Even
    // the shortest gap exceeds the 0.025 s tick, so the ticks never overlap.
    for (int i = 0; i < 24; ++i) {
        layers.push_back({one, at, 1.0f});
        at += 0.05f + 0.01f * static_cast<float>(i);  // each gap a little longer: the wheel slows down
    }
    return synth::mix("spin", layers);
}

AudioClipPtr lamp(int index) {
    static constexpr int kSteps[] = {0, 4, 7};
    const int safe = std::max(0, index);
    // Three lamps make one octave: index 4 gives 72 + 12 * 1 + 4 = 88. Index 12 reaches 120, where
    // the cap below holds the pitch for later indexes.
    const int midi = 72 + 12 * (safe / 3) + kSteps[safe % 3];
    return synth::tone("lamp." + std::to_string(safe), Wave::Triangle,
                       synth::midiToFrequency(std::min(midi, 120)), 0.3f, 0.5f, {0.005f, 0.05f, 0.7f, 0.12f});
}

AudioClipPtr whoosh(uint64_t seed) {
    return synth::noise("whoosh", {0.35f, 0.5f, 400.0f, 3000.0f, seed, {0.15f, 0.05f, 0.8f, 0.15f}});
}

AudioClipPtr explosion(uint64_t seed) {
    // The blast peaks at up to 1.0 and the rumble adds up to 0.8 * 0.7 = 0.56, so the sum can pass
    // full scale; mix then scales both down together and keeps their balance.
    return synth::mix(
        "explosion",
        {{synth::noise("explosion.blast", {0.9f, 1.0f, 1500.0f, 120.0f, seed, {0.002f, 0.1f, 0.6f, 0.6f}})},
         {synth::sweep("explosion.rumble", Wave::Sine, 110.0f, 35.0f, 0.8f, 0.8f, {0.002f, 0.1f, 0.7f, 0.5f}),
          0.0f, 0.7f}});
}

AudioClipPtr shot(uint64_t seed) {
    return synth::mix(
        "shot",
        {{synth::noise("shot.crack", {0.18f, 1.0f, 6000.0f, 700.0f, seed, kPercussive})},
         {synth::sweep("shot.body", Wave::Square, 700.0f, 120.0f, 0.12f, 0.5f, kPercussive), 0.0f, 0.6f}});
}

AudioClipPtr hit(uint64_t seed) {
    return synth::mix(
        "hit",
        {{synth::sweep("hit.body", Wave::Sine, 180.0f, 55.0f, 0.22f, 1.0f, {0.001f, 0.04f, 0.6f, 0.12f})},
         {synth::noise("hit.slap", {0.06f, 0.6f, 2500.0f, 600.0f, seed, kPercussive}), 0.0f, 0.7f}});
}

AudioClipPtr bite(uint64_t seed) {
    // One clip serves both layers, so the second snap is the same sound at 0.8 gain, after 0.06 s
    // of silence.
    const AudioClipPtr snap = synth::noise("bite.snap", {0.05f, 0.9f, 3500.0f, 900.0f, seed, kPercussive});
    return synth::mix("bite", {{snap, 0.0f, 1.0f}, {snap, 0.11f, 0.8f}});
}

AudioClipPtr laugh() {
    std::vector<AudioClipPtr> has;
    for (int i = 0; i < 4; ++i) {
        // Starts at 420, 380, 340 and 300 Hz, each falling to 80 % of its start. With three gaps
        // the laugh lasts 4 * 0.12 + 3 * 0.05 = 0.63 s.
        const float from = 420.0f - 40.0f * static_cast<float>(i);
        has.push_back(synth::sweep("laugh.ha", Wave::Saw, from, from * 0.8f, 0.12f, 0.35f,
                                   {0.01f, 0.03f, 0.7f, 0.05f}));
    }
    return synth::concat("laugh", has, 0.05f);
}

AudioClipPtr winFanfare() {
    const AudioClipPtr run = synth::sequence("win.run", synth::parseNotes("C5:0.5 E5:0.5 G5:0.5 C6:0.5"),
                                             400.0f, {Wave::Square, 0.35f, 0.9f, kPluck});
    const AudioClipPtr last = synth::chord("win.chord", Wave::Square,
                                           {synth::midiToFrequency(72), synth::midiToFrequency(76),
                                            synth::midiToFrequency(79), synth::midiToFrequency(84)},
                                           0.7f, 0.5f, {0.005f, 0.1f, 0.7f, 0.35f});
    return synth::concat("win", {run, last});
}

AudioClipPtr loseSlide() {
    // Both sweeps fall two octaves over the same second, so the lower one stays exactly an octave
    // under the other all the way.
    return synth::mix(
        "lose",
        {{synth::sweep("lose.slide", Wave::Triangle, 440.0f, 110.0f, 1.0f, 0.6f, {0.01f, 0.1f, 0.8f, 0.3f})},
         {synth::sweep("lose.under", Wave::Square, 220.0f, 55.0f, 1.0f, 0.2f, {0.01f, 0.1f, 0.8f, 0.3f})}});
}

AudioClipPtr countdownBeep(bool last) {
    if (last)
        return synth::tone("countdown.go", Wave::Square, 1320.0f, 0.45f, 0.4f, {0.003f, 0.05f, 0.7f, 0.15f});
    return synth::tone("countdown", Wave::Square, 880.0f, 0.15f, 0.4f, {0.003f, 0.03f, 0.7f, 0.05f});
}

AudioClipPtr barLoop(std::string name, std::string_view melody, std::string_view bass, float bpm, int bars,
                     synth::Wave lead) {
    if (bars < 1) {
        log::warn("audio: loop '" + name + "' asked for " + std::to_string(bars) + " bars; it gets one");
        bars = 1;
    }
    const float beats = 4.0f * static_cast<float>(bars);
    std::vector<synth::Layer> layers;
    // The empty braces select the defaults of Envelope itself (sustain 0.8), not the envelope that
    // Instrument sets by default (sustain 0.7).
    layers.push_back(
        {synth::sequence(name + ".lead", synth::parseNotes(melody), bpm, {lead, 0.3f, 0.85f, {}}, beats)});
    if (!bass.empty())
        layers.push_back(
            {synth::sequence(name + ".bass", synth::parseNotes(bass), bpm,
                             {Wave::Triangle, 0.45f, 0.9f, {0.005f, 0.05f, 0.8f, 0.04f}}, beats)});
    return synth::mix(std::move(name), layers);
}

}  // namespace engine::sounds
