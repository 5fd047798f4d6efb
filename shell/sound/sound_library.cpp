/*
 * Synthesizes the game's music and effects in code instead of loading recordings. A track starts
 * as a row of kTracks holding note text, instruments and a drum pattern; makeTrack renders these
 * into layers and mixes them into one clip. The effects are built together by makeEffects from
 * tones, sweeps, noise and short melodies. Clips are made on first request and kept in function
 * statics, so later calls return the same ones. Both tables are addressed by enumeration value, so
 * their order must follow MusicID and SFXID.
 */
#include "shell/sound/sound_library.h"

#include <string>

#include "platform/audio/synth.h"
#include "shell/sound/sound_ids.h"

namespace {

using engine::AudioClipPtr;
using namespace engine::synth;

// ---- music ---------------------------------------------------------------------------------------------

// One looping track: a lead, a bass and a drum pattern over `beats` beats. Drum patterns are one character
// per eighth note: 'k' kick, 's' snare, 'h' hat, '.' nothing; the pattern repeats over the track.
struct TrackSketch {
    // Also the prefix of the layer names, such as "BG_Main.lead".
    const char* name;
    float bpm;
    // Loop length in quarter-note beats: 16 beats at 120 bpm last 16 * 60 / 120 = 8 s.
    float beats;
    // Notes separated by spaces, written as name, octave and an optional ":length" in beats. A
    // note without a length takes one beat and R is a rest, so "C5:0.5 E5:0.5 G5" fills two beats.
    const char* lead;
    Instrument leadSound;
    const char* bass;
    Instrument bassSound;
    const char* drums;
};

// The three drum clips are rendered once and shared by every hit in every track; a track only adds
// layers that point at them.
AudioClipPtr kick() {
    static const AudioClipPtr clip =
        sweep("kick", Wave::Sine, 150.0f, 45.0f, 0.16f, 0.9f, {0.002f, 0.05f, 0.4f, 0.08f});
    return clip;
}
AudioClipPtr snare() {
    static const AudioClipPtr clip =
        noise("snare", {0.14f, 0.5f, 5000.0f, 1800.0f, 7, {0.001f, 0.04f, 0.3f, 0.08f}});
    return clip;
}
AudioClipPtr hat() {
    static const AudioClipPtr clip =
        noise("hat", {0.04f, 0.25f, 0.0f, 0.0f, 11, {0.001f, 0.01f, 0.3f, 0.02f}});
    return clip;
}

// Builds the layer list as clip, start time in seconds and level, then mixes it down. Lead and
// bass start at 0 and span the whole track, while each drum hit is a layer of its own.
AudioClipPtr makeTrack(const TrackSketch& t) {
    std::vector<Layer> layers;
    layers.push_back(
        {sequence(std::string(t.name) + ".lead", parseNotes(t.lead), t.bpm, t.leadSound, t.beats), 0, 1.0f});
    layers.push_back(
        {sequence(std::string(t.name) + ".bass", parseNotes(t.bass), t.bpm, t.bassSound, t.beats), 0, 0.9f});
    const std::string pattern = t.drums;
    // An eighth note is half a beat, 60 / bpm / 2 seconds: 0.25 s at 120 bpm.
    const float eighth = 30.0f / t.bpm;
    // Two steps a beat, so 16 beats give 32 steps and a 16-character pattern plays twice. A
    // fraction of a step is cut off.
    const int steps = static_cast<int>(t.beats * 2);
    // The empty test also guards the remainder below, which would otherwise divide by zero.
    for (int i = 0; !pattern.empty() && i < steps; ++i) {
        const char hit = pattern[static_cast<size_t>(i) % pattern.size()];
        const float at = static_cast<float>(i) * eighth;
        // Any character other than these three adds no layer, so '.' is simply a silent step that
        // still takes its time.
        if (hit == 'k') layers.push_back({kick(), at, 0.8f});
        if (hit == 's') layers.push_back({snare(), at, 0.6f});
        if (hit == 'h') layers.push_back({hat(), at, 0.4f});
    }
    // Pad to exactly the loop length so the track loops on the bar.
    layers.push_back({sequence(std::string(t.name) + ".bar", {}, t.bpm, {}, t.beats), 0, 0.0f});
    return mix(t.name, layers);
}

// Rows of kTracks copy these instruments, so changing one alters every track that names it.
constexpr Instrument kSquareLead{Wave::Square, 0.22f, 0.85f, {0.005f, 0.05f, 0.6f, 0.04f}};
constexpr Instrument kTriangleLead{Wave::Triangle, 0.35f, 0.8f, {0.005f, 0.06f, 0.7f, 0.05f}};
constexpr Instrument kSineLead{Wave::Sine, 0.35f, 0.95f, {0.03f, 0.1f, 0.7f, 0.1f}};
constexpr Instrument kSawLead{Wave::Saw, 0.16f, 0.7f, {0.003f, 0.05f, 0.5f, 0.03f}};
constexpr Instrument kTriangleBass{Wave::Triangle, 0.45f, 0.9f, {0.005f, 0.05f, 0.8f, 0.04f}};
constexpr Instrument kSawBass{Wave::Saw, 0.2f, 0.6f, {0.003f, 0.04f, 0.6f, 0.03f}};
constexpr Instrument kSquareBass{Wave::Square, 0.18f, 0.5f, {0.003f, 0.03f, 0.6f, 0.02f}};

// Indexed by MusicID. Each has its own key, tempo, instruments and groove, so they tell apart at once.
const TrackSketch kTracks[] = {
    // BG_Main: a bright C-major menu theme; its last bar turns back to the first, so the loop never stalls.
    {"BG_Main", 120, 16,
     "C5:0.5 E5:0.5 G5 E5:0.5 G5:0.5 C6 A5:0.5 G5:0.5 F5 A5 G5:2 E5:0.5 F5:0.5 G5 D5 C5:2 G4 B4", kSquareLead,
     "C3:2 C3:2 F2:2 F2:2 G2:2 G2:2 C3:4", kTriangleBass, "k.h.s.h.k.k.s.h."},
    // Puzzle_Run: quick G-major arpeggios.
    {"Puzzle_Run", 132, 16,
     "G4:0.5 B4:0.5 D5:0.5 G5:0.5 F#5:0.5 D5:0.5 A4:0.5 D5:0.5 E5:0.5 C5:0.5 G4:0.5 C5:0.5 D5 B4 "
     "G4:0.5 B4:0.5 D5:0.5 B4:0.5 C5:0.5 E5:0.5 A5 G5:2 R:2",
     kTriangleLead, "G2 G2 D3 D3 C3 C3 D3 D3 G2 G2 C3 C3 D3 D3 G2 G2", kTriangleBass, "k.hhs.hh"},
    // Velor_Game: a sparse, tense A-minor walk.
    {"Velor_Game", 100, 16, "A4 R C5 R E5:2 D5 C5 B4 R G#4:2 A4:2 R:2", kSineLead,
     "A2:2 E2:2 A2:2 E2:2 F2:2 E2:2 A2:4", kSawBass, "k...s...k.k.s..."},
    // Dodge_Bullets: driving E-minor eighth-note bass.
    {"Dodge_Bullets", 150, 16, "E5 G5 A5 B5:0.5 A5:0.5 G5 E5 D5 E5:2 B4 D5 E5 G5 F#5 E5 B4:2", kSquareLead,
     "E2:0.5 E2:0.5 E3:0.5 E2:0.5 E2:0.5 E2:0.5 D3:0.5 E2:0.5", kSawBass, "k.hsk.hskkhsk.hs"},
    // Imposter: a sneaking D-minor chromatic line.
    {"Imposter", 96, 16,
     "D4:0.5 R:0.5 F4:0.5 R:0.5 E4:0.5 Eb4:0.5 D4 A4:1.5 G#4:0.5 G4 F4 E4:2 D4:0.5 R:0.5 A3:3", kTriangleLead,
     "D2:1.5 D2:0.5 R:2 A1:1.5 A1:0.5 R:2 Bb1:1.5 Bb1:0.5 R:2 A1:4", kSquareBass, "k..hs..hk.hhs..h"},
    // Baby_Run: a bouncy F-major skip.
    {"Baby_Run", 140, 16,
     "F5:0.5 A5:0.5 C6 A5:0.5 F5:0.5 G5 Bb5:0.5 G5:0.5 E5 C5 F5:0.5 G5:0.5 A5 G5 F5 C5:0.5 E5:0.5 F5:2",
     kSquareLead, "F2 C3 F2 C3 Bb2 F3 C3 G3 F2 C3 F2 C3 C3 G3 F2 F2", kTriangleBass, "khshkhsh"},
    // Glass_Brigde: slow C-minor suspense with long notes, picked up again at the loop's end.
    {"Glass_Brigde", 90, 16, "C5:3 Eb5 D5:2 Bb4:2 Ab4:3 G4 B4:3 G4:0.5 B4:0.5", kSineLead,
     "C2:4 Bb1:4 Ab1:4 G1:4", kTriangleBass, "h.h.h.h.h.h.k.h."},
    // Pull: a heavy, chant-like stomp.
    {"Pull", 110, 16, "D4 D4 F4 D4 G4:2 F4 D4 D4 D4 F4 A4 G4:2 F4 E4", kSawLead,
     "D2 R D2 R C2 R D2 R D2 R D2 R C2 R A1 R", kSquareBass, "k.k.s.k.k.k.s.ss"},
    // MSGamel07: a lilting Bb-major waltz feel.
    {"MSGamel07", 126, 12, "Bb4 D5 F5 Eb5:2 C5 D5:2 Bb4 C5:3", kTriangleLead,
     "Bb2 F3 F3 Eb3 Bb3 Bb3 F2 C3 C3 Bb2 F3 F3", kTriangleBass, "k.h.h.s.h.h."},
    // MSGame08: an E-Dorian groove.
    {"MSGame08", 116, 16, "E5:0.5 F#5:0.5 G5 A5 C#6:0.5 B5:0.5 A5 G5 F#5:2 E5 D5 E5:2 B4:2", kSawLead,
     "E2:1.5 E2:0.5 A2:2 E2:1.5 E2:0.5 D2:2 E2:1.5 E2:0.5 A2:2 B2:4", kSawBass, "k.hsk.hs"},
    // MSGame09: a pentatonic chime.
    {"MSGame09", 104, 16, "C6 A5 G5 E5 D5:2 E5 G5 A5 C6 D6:2 C6 A5 G5:2", kSineLead, "C3:4 A2:4 F2:4 G2:4",
     kTriangleBass, "h.h.h.h."},
    // MSGame10: a quick marching G-minor.
    {"MSGame10", 144, 16, "G4:0.5 G4:0.5 Bb4 D5 G5:2 F5 Eb5 D5 C5 Bb4 A4 G4:2 D4 G4", kSquareLead,
     "G2 D3 G2 D3 Eb2 Bb2 D2 A2 G2 D3 G2 D3 C3 D3 G2 G2", kSquareBass, "k.s.k.s.kks.k.ss"},
};
// Checks only the number of rows. Two rows in swapped order would still compile and play under
// each other's MusicID, so a new track goes at the position of its enumeration value.
static_assert(std::size(kTracks) == kMusicCount);

// ---- effects -------------------------------------------------------------------------------------------

float hz(const char* note) {
    return midiToFrequency(noteNumber(note));
}

// Fills one slot per SFXID. The vector starts with null clips, so a new enumeration value needs an
// assignment here; nothing at compile time notices a slot left null.
std::vector<AudioClipPtr> makeEffects() {
    std::vector<AudioClipPtr> fx(kSfxCount);
    // Returns a reference into fx, which stays valid because the vector is never resized after
    // this point.
    auto at = [&](SFXID id) -> AudioClipPtr& { return fx[static_cast<size_t>(id)]; };
    const Envelope blip{0.001f, 0.02f, 0.5f, 0.02f};
    const Instrument arp{Wave::Square, 0.35f, 0.9f, {0.003f, 0.04f, 0.7f, 0.04f}};
    const Instrument bell{Wave::Sine, 0.6f, 1.0f, {0.002f, 0.12f, 0.4f, 0.1f}};

    at(SFXID::UIClick) = tone("UIClick", Wave::Square, 1250.0f, 0.05f, 0.35f, blip);
    at(SFXID::CannonFire) =
        mix("CannonFire", {{sweep("boom", Wave::Sine, 130.0f, 38.0f, 0.45f, 0.9f), 0, 1.0f},
                           {noise("blast", {0.35f, 0.7f, 1200.0f, 120.0f, 3}), 0, 1.0f}});
    at(SFXID::Die0) = sweep("Die0", Wave::Saw, 620.0f, 140.0f, 0.45f, 0.5f);
    // The thud starts 0.35 s into the 0.55 s fall, so it lands near the bottom of the slide.
    at(SFXID::Die1) = mix("Die1", {{sweep("fall", Wave::Square, 480.0f, 90.0f, 0.55f, 0.4f), 0, 1.0f},
                                   {noise("thud", {0.2f, 0.5f, 600.0f, 100.0f, 5}), 0.35f, 1.0f}});
    at(SFXID::Die2) = concat("Die2",
                             {sweep("oh", Wave::Triangle, 520.0f, 380.0f, 0.18f, 0.6f),
                              sweep("no", Wave::Triangle, 400.0f, 90.0f, 0.4f, 0.6f)},
                             0.03f);
    // Effect melodies use the same note text as the tracks, but at high tempos: these 3 beats at
    // 240 bpm take 0.75 s.
    at(SFXID::Win0) = sequence("Win0", parseNotes("C5:0.5 E5:0.5 G5:0.5 C6:1.5"), 240.0f, arp);
    at(SFXID::Win1) = sequence("Win1", parseNotes("G4:0.5 C5:0.5 E5:0.5 G5:1 E5:0.5 G5:2"), 220.0f, arp);
    // The run climbs C, D, E, F, G in 2.5 beats at 300 bpm, half a second, and leads into a
    // C-major chord.
    at(SFXID::Win2) =
        concat("Win2", {sequence("rise", parseNotes("C5:0.5 D5:0.5 E5:0.5 F5:0.5 G5:0.5"), 300.0f, arp),
                        chord("fanfare", Wave::Square, {hz("C5"), hz("E5"), hz("G5"), hz("C6")}, 0.8f, 0.5f,
                              {0.005f, 0.1f, 0.7f, 0.3f})});
    const Instrument sad{Wave::Triangle, 0.5f, 0.95f, {0.01f, 0.08f, 0.7f, 0.1f}};
    at(SFXID::Lose0) = sequence("Lose0", parseNotes("E4 Eb4 D4:2"), 180.0f, sad);
    // Each part begins at the pitch where the one before ended (392 to 370, 370 to 349, 349 to
    // 260), so the three read as one sinking phrase with a longer, deeper last step. Change these
    // pitches together.
    at(SFXID::Lose1) = concat("Lose1",
                              {sweep("wah1", Wave::Square, 392.0f, 370.0f, 0.3f, 0.35f),
                               sweep("wah2", Wave::Square, 370.0f, 349.0f, 0.3f, 0.35f),
                               sweep("wah3", Wave::Square, 349.0f, 260.0f, 0.7f, 0.35f)},
                              0.05f);
    at(SFXID::Bite) = mix("Bite", {{noise("crunch", {0.12f, 0.7f, 3500.0f, 800.0f, 9, blip}), 0, 1.0f},
                                   {tone("snap", Wave::Square, 180.0f, 0.08f, 0.5f, blip), 0, 1.0f}});
    std::vector<AudioClipPtr> ha;
    // Four syllables starting at 520, 490, 460 and 430 Hz, each falling to 300, so the laugh sinks
    // as it goes on.
    for (int i = 0; i < 4; ++i)
        ha.push_back(sweep("ha", Wave::Saw, 520.0f - 30.0f * static_cast<float>(i), 300.0f, 0.12f, 0.45f));
    at(SFXID::Laugh) = concat("Laugh", ha, 0.07f);
    at(SFXID::Die3) = mix("Die3", {{noise("splat", {0.3f, 0.6f, 2000.0f, 200.0f, 13}), 0, 1.0f},
                                   {sweep("drop", Wave::Sine, 700.0f, 120.0f, 0.35f, 0.6f), 0, 1.0f}});
    at(SFXID::Tick) = tone("Tick", Wave::Sine, 2100.0f, 0.03f, 0.6f, {0.001f, 0.01f, 0.3f, 0.01f});
    std::vector<AudioClipPtr> clicks;
    // Twelve clicks rising in 60 Hz steps from 900 to 1560 Hz.
    for (int i = 0; i < 12; ++i)
        clicks.push_back(
            tone("ratchet", Wave::Square, 900.0f + 60.0f * static_cast<float>(i), 0.025f, 0.3f, blip));
    // The last argument is the pause between parts: 12 clicks of 0.025 s and 11 pauses of 0.06 s
    // make about 0.96 s.
    at(SFXID::Spin) = concat("Spin", clicks, 0.06f);
    at(SFXID::Shoot) = mix("Shoot", {{noise("crack", {0.15f, 0.7f, 0.0f, 0.0f, 17, blip}), 0, 1.0f},
                                     {sweep("zing", Wave::Square, 1600.0f, 300.0f, 0.15f, 0.3f), 0, 1.0f}});
    at(SFXID::Match) = sequence("Match", parseNotes("E6 B6:2"), 400.0f, bell);
    at(SFXID::ItemGet) = sequence("ItemGet", parseNotes("A5:0.5 C#6:0.5 E6:0.5 A6:1"), 480.0f,
                                  {Wave::Triangle, 0.55f, 0.9f, {0.002f, 0.03f, 0.8f, 0.03f}});
    // The three lamps: one clear bell each, a third apart, so a sequence of lamps can be heard as well as
    // seen.
    at(SFXID::Red) = tone("Red", Wave::Triangle, hz("C5"), 0.35f, 0.6f, {0.003f, 0.08f, 0.6f, 0.12f});
    // Only the pitch differs between the lamps; wave, length, level and envelope are repeated, so
    // a change to one belongs in the other two.
    at(SFXID::Yellow) = tone("Yellow", Wave::Triangle, hz("E5"), 0.35f, 0.6f, {0.003f, 0.08f, 0.6f, 0.12f});
    at(SFXID::Green) = tone("Green", Wave::Triangle, hz("G5"), 0.35f, 0.6f, {0.003f, 0.08f, 0.6f, 0.12f});
    // Two low buzzes, the second slightly lower and longer, so the pair sounds like a drop.
    at(SFXID::Wrong) = concat(
        "Wrong",
        {tone("buzz", Wave::Square, 110.0f, 0.18f, 0.45f), tone("buzz", Wave::Square, 104.0f, 0.3f, 0.45f)},
        0.05f);
    at(SFXID::Lose2) = sweep("Lose2", Wave::Saw, 220.0f, 55.0f, 1.0f, 0.45f, {0.01f, 0.1f, 0.8f, 0.3f});
    return fx;
}

}  // namespace

// Renders a track the first time it is asked for and returns the stored clip afterwards, so a
// caller that needs one track does not pay for the others. The slot is filled without a lock, so
// calls belong on one thread.
AudioClipPtr gameMusicClip(MusicID id) {
    static std::vector<AudioClipPtr> made(std::size(kTracks));
    const int index = static_cast<int>(id);
    // Total equals the table size, so it is refused here like a negative value and gives null.
    if (index < 0 || index >= static_cast<int>(made.size())) return nullptr;
    AudioClipPtr& clip = made[static_cast<size_t>(index)];
    if (!clip) clip = makeTrack(kTracks[index]);
    return clip;
}

// The first call renders whatever tracks gameMusicClip has not made yet, so it can take noticeably
// longer than later ones. The list shares its clips with gameMusicClip, and position i holds the
// track of MusicID i.
const std::vector<AudioClipPtr>& gameMusicClips() {
    static const std::vector<AudioClipPtr> clips = [] {
        std::vector<AudioClipPtr> out;
        for (int i = 0; i < static_cast<int>(std::size(kTracks)); ++i)
            out.push_back(gameMusicClip(MusicID(i)));
        return out;
    }();
    return clips;
}

// Indexed by SFXID. The first call renders the whole set at once; the returned reference stays
// valid until the program ends.
const std::vector<AudioClipPtr>& gameSfxClips() {
    static const std::vector<AudioClipPtr> clips = makeEffects();
    return clips;
}
