/*
 * Plays sounds at points in the world from a list of entries, each with a clip and its voices. A
 * call by id walks the list and hands each match to the voice picker, which takes an idle voice if
 * there is one and otherwise cuts a busy one short. Names are parsed anew at each lookup, so an
 * entry's Name is its only link to an id.
 */
#include "minigames/floortopic/sound_manager.h"

#include <array>
#include <limits>

#include "minigames/common/state_names.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "shell/flow/singleton.h"

namespace Game1 {

engine::InstanceRef<SoundManager> SoundManager::Instance;

namespace {

// ParseSoundID searches this list, so an id left out here could not be found by its name. UNKNOWN
// and Total are in it and count as valid names.
constexpr SoundManager::SoundID kEveryID[] = {
    SoundManager::SoundID::UNKNOWN,    SoundManager::SoundID::BGM,        SoundManager::SoundID::BOT_WOO,
    SoundManager::SoundID::BOT_BE_HIT, SoundManager::SoundID::EARTHQUAKE, SoundManager::SoundID::EXPLOSION,
    SoundManager::SoundID::BOT_WOO_1,  SoundManager::SoundID::BOT_WOO_2,  SoundManager::SoundID::BOT_WOO_3,
    SoundManager::SoundID::BOT_WOO_4,  SoundManager::SoundID::BOT_WOO_5,  SoundManager::SoundID::BOT_WOO_6,
    SoundManager::SoundID::VICTORY,    SoundManager::SoundID::Total};

void Start(engine::AudioSource& voice, engine::Vec3 position) {
    voice.transform()->setPosition(position);
    voice.play();
}

}  // namespace

const char* SoundManager::SoundIDName(SoundID id) {
    // The names stand in the order of the enum values, 0 to 13.
    static constexpr std::array<const char*, 14> kNames = {
        "UNKNOWN",   "BGM",       "BOT_WOO",   "BOT_BE_HIT", "EARTHQUAKE", "EXPLOSION", "BOT_WOO_1",
        "BOT_WOO_2", "BOT_WOO_3", "BOT_WOO_4", "BOT_WOO_5",  "BOT_WOO_6",  "VICTORY",   "Total"};
    return minigames::NameIn(kNames, id);
}

std::optional<SoundManager::SoundID> SoundManager::ParseSoundID(const std::string& name) {
    for (const SoundID id : kEveryID)
        if (name == SoundIDName(id)) return id;
    return std::nullopt;
}

std::optional<SoundManager::SoundID> SoundManager::SoundData::soundID() const {
    return ParseSoundID(Name);
}

void SoundManager::onCreate() {
    // A second instance retires before it touches Instance, so the first stays the live one.
    if (Instance && Instance.get() != this) return shell::RetireDuplicate(*this, "Game1::SoundManager");
    Instance = this;
    // A name that spells no sound id is a configuration error: the entry never plays.
    for (const SoundData& data : ListSoundData)
        if (!data.soundID())
            engine::log::error("[Dorn-Game1]: sound entry '" + data.Name +
                               "' names no sound id; it is skipped");
}

void SoundManager::PlaySoundByID(SoundID soundID, engine::Vec3 position) {
    // A name that does not parse gives an empty optional, which equals no id, not even UNKNOWN.
    for (SoundData& data : ListSoundData)
        if (data.soundID() == soundID) PlaySoundByData(data, position);
}

void SoundManager::PlaySoundByData(SoundData& soundData, engine::Vec3 position) {
    if (!soundData.AudioClip) return;
    engine::AudioSource* remembered = nullptr;
    float smallest = std::numeric_limits<float>::max();
    for (const auto& ref : soundData.ListAudioSource) {
        engine::AudioSource* voice = ref.get();
        if (!voice) continue;
        if (!voice->isPlaying()) {
            voice->clip = soundData.AudioClip;
            Start(*voice, position);
            return;
        }
        // Progress runs from 0 to 1 and the smallest is taken: voices 0.4 s and 1.6 s into a 2 s
        // clip give 0.2 and 0.8, so the first is cut. A voice without a clip counts as finished
        // and is passed over here.
        const float length = voice->clip ? voice->clip->length() : 0.0f;
        const float f = length > 0 ? voice->time() / length : 1.0f;
        if (f < 1.0f && f < smallest) {
            smallest = f;
            remembered = voice;
        }
    }
    if (!remembered) {
        // Voice 0, or the first voice that exists when voice 0 is gone.
        for (const auto& ref : soundData.ListAudioSource)
            if ((remembered = ref.get())) break;
    }
    if (!remembered) return;
    remembered->stop();
    Start(*remembered, position);
}

}  // namespace Game1
