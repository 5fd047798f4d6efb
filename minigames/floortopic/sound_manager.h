#pragma once
// The floor game's own positional sound player, apart from the shell's sound: each entry names a sound id
// and lists the voices that may play its clip at once. With every voice busy, the voice that started most
// recently is cut off and restarted at the new place. It consults no sound setting of the shell.
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {
class AudioSource;
}

namespace Game1 {

class SoundManager : public engine::Behaviour {
  public:
    enum class SoundID {
        UNKNOWN = 0,
        BGM = 1,
        BOT_WOO = 2,
        BOT_BE_HIT = 3,
        EARTHQUAKE = 4,
        EXPLOSION = 5,
        BOT_WOO_1 = 6,
        BOT_WOO_2 = 7,
        BOT_WOO_3 = 8,
        BOT_WOO_4 = 9,
        BOT_WOO_5 = 10,
        BOT_WOO_6 = 11,
        VICTORY = 12,
        Total = 13,
    };

    struct SoundData {
        std::string Name;  // spells one of the SoundID names exactly
        engine::AudioClipPtr AudioClip;
        std::vector<engine::Ref<engine::AudioSource>> ListAudioSource;  // the voices

        // The id this entry's Name spells, or none.
        std::optional<SoundID> soundID() const;
    };

    static engine::InstanceRef<SoundManager> Instance;

    std::vector<SoundData> ListSoundData;

    // Plays every entry with this id at the world position.
    void PlaySoundByID(SoundID soundID, engine::Vec3 position);
    // Plays one entry on one of its voices.
    void PlaySoundByData(SoundData& soundData, engine::Vec3 position);

    static const char* SoundIDName(SoundID id);
    static std::optional<SoundID> ParseSoundID(const std::string& name);

    void onCreate() override;
};

}  // namespace Game1
