#pragma once
// The sound-device backend: opens the device (44100 Hz, stereo, 16-bit), keeps a copy of each clip at each
// pitch it plays at, and mixes up to kMixerChannels sounding voices with headroom (VoiceMixer: no clipping
// however many play at once); more voices keep their time but are silent, with a warning. Every voice's
// volume and pan are set once a frame.
// Timing stays with the AudioSystem, so a run with a device and a run without behave alike.
namespace engine {

class Engine;
class VoiceMixer;

inline constexpr int kMixerChannels = 32;

// Called by the window frontend at start. Opens the sound device and makes it the AudioSystem's backend.
// With no sound device (or when the audio driver cannot start) it writes one log line, leaves the silent
// backend in place and returns false; the game runs the same either way.
bool installMixerBackend(Engine& engine);

// The same mixer with no device: its caller pulls the stereo frames (VoiceMixer::mix) and hears exactly what
// a device would get, at 44100 Hz. For measuring the game's sound without a sound card. The mixer lives as
// long as the engine's audio backend.
VoiceMixer* installPulledMixerBackend(Engine& engine);

}  // namespace engine
