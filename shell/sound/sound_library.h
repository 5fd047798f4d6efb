#pragma once
// The game's music and effects, synthesised in code: one looping track per `MusicID` and one effect per
// `SFXID` below `Total`. Clips never change once made, so they are made once per process and shared by
// every sound manager (a test that makes a fresh engine does not pay for them again).
#include <vector>

#include "platform/audio/audio_clip.h"

// Music tracks, indexed by `MusicID` (size `kMusicCount`).
const std::vector<engine::AudioClipPtr>& gameMusicClips();
// Effects, indexed by `SFXID` (size `kSfxCount`).
const std::vector<engine::AudioClipPtr>& gameSfxClips();
