#pragma once
// The clip indices of the sound manager: one music track per `MusicID`, one effect per `SFXID`. The values
// index `SoundManager::Musics` and `SoundManager::SfxMenu`; `Total` counts them and is not a clip.

enum class MusicID : int {
    BG_Main = 0,  // the main menu
    Puzzle_Run = 1,
    Velor_Game = 2,  // red light, green light
    Dodge_Bullets = 3,
    Imposter = 4,
    Baby_Run = 5,
    Glass_Brigde = 6,
    Pull = 7,  // tug of war
    MSGamel07 = 8,
    MSGame08 = 9,
    MSGame09 = 10,
    MSGame10 = 11,
    Total = 12,
};

enum class SFXID : int {
    UIClick = 0,
    CannonFire = 1,
    Die0 = 2,
    Die1 = 3,
    Die2 = 4,
    Win0 = 5,
    Win1 = 6,
    Win2 = 7,
    Lose0 = 8,
    Lose1 = 9,
    Bite = 10,
    Laugh = 11,
    Die3 = 12,
    Tick = 13,
    Spin = 14,
    Shoot = 15,
    Match = 16,
    ItemGet = 17,
    Red = 18,  // Memorize lamps: 17 + the lamp's value
    Yellow = 19,
    Green = 20,
    Wrong = 21,
    Lose2 = 22,
    Total = 23,
};

inline constexpr int kMusicCount = static_cast<int>(MusicID::Total);
inline constexpr int kSfxCount = static_cast<int>(SFXID::Total);

// The enumeration name of a value ("BG_Main", "UIClick"), or "" outside 0 .. Total - 1.
const char* musicName(MusicID id);
const char* sfxName(SFXID id);
