/*
 * Maps sound ids to their names by using the enum value as an index into a constant table, after a
 * range check that turns Total and stray casts into "".
 */
#include "shell/sound/sound_ids.h"

#include <iterator>

namespace {

constexpr const char* kMusicNames[] = {"BG_Main",   "Puzzle_Run", "Velor_Game",   "Dodge_Bullets",
                                       "Imposter",  "Baby_Run",   "Glass_Brigde", "Pull",
                                       "MSGamel07", "MSGame08",   "MSGame09",     "MSGame10"};
constexpr const char* kSfxNames[] = {"UIClick", "CannonFire", "Die0",  "Die1",  "Die2",  "Win0",
                                     "Win1",    "Win2",       "Lose0", "Lose1", "Bite",  "Laugh",
                                     "Die3",    "Tick",       "Spin",  "Shoot", "Match", "ItemGet",
                                     "Red",     "Yellow",     "Green", "Wrong", "Lose2"};
// These catch a missing or extra name, but not a swapped one: a new id needs its name at the same
// position.
static_assert(std::size(kMusicNames) == kMusicCount);
static_assert(std::size(kSfxNames) == kSfxCount);

}  // namespace

const char* musicName(MusicID id) {
    const int i = static_cast<int>(id);
    return i >= 0 && i < kMusicCount ? kMusicNames[i] : "";
}

const char* sfxName(SFXID id) {
    const int i = static_cast<int>(id);
    return i >= 0 && i < kSfxCount ? kSfxNames[i] : "";
}
