#pragma once
// The game's music and effects, synthesised in code: one looping track per `MusicID` and one effect per
// `SFXID` below `Total`. Clips never change once made, so they are made once per process and shared by
// every sound manager (a test that makes a fresh engine does not pay for them again).
#include <vector>

#include "platform/audio/audio_clip.h"

#include "shell/sound/sound_ids.h"

// One music track, synthesised on its first request and kept for the process: a run only pays the memory
// of the tracks it plays (a track is several megabytes of samples). Null outside 0 .. Total - 1.
engine::AudioClipPtr gameMusicClip(MusicID id);
// Every music track, indexed by `MusicID` (size `kMusicCount`).
const std::vector<engine::AudioClipPtr>& gameMusicClips();
// Effects, indexed by `SFXID` (size `kSfxCount`).
const std::vector<engine::AudioClipPtr>& gameSfxClips();
