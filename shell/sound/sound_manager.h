#pragma once
// The game's music and effects player: one music voice and five effect voices on its own object, which is
// kept alive across scene loads. The shell and the mini-games call the static operations, which quietly do
// nothing while no sound manager exists, so a mini-game scene also runs on its own.
#include <array>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"
#include "shell/sound/sound_ids.h"

namespace engine {
class AudioSource;
}

class SoundManager : public engine::Behaviour {
  public:
    static constexpr int kSfxVoices = 5;

    // The live sound manager, or empty.
    static engine::InstanceRef<SoundManager> Instance;

    std::vector<engine::AudioClipPtr> Musics;  // one clip per MusicID, indexed by its value
    // Makes a track whose entry in Musics is still empty, on its first play (null: empty entries stay
    // silent).
    engine::AudioClipPtr (*MakeMusic)(MusicID) = nullptr;
    std::vector<engine::AudioClipPtr> SfxMenu;          // one clip per SFXID, indexed by its value
    engine::Ref<engine::AudioSource> audioSourceMusic;  // made at creation
    std::array<engine::Ref<engine::AudioSource>, kSfxVoices> audioSourceSFX;  // made at creation

    // Puts Musics[id] on the music voice and starts it from the beginning.
    static void PlayMusic(MusicID id, bool loop);
    // Plays SfxMenu[id] on the first idle effect voice; dropped when all five are busy.
    static void PlaySFX(SFXID id);
    static void StopMusic();
    static void StopAllSFX();

    bool IsMusicPlaying() const;
    void PauseMusic();
    void UnPauseMusic();
    // The game has no volume settings: these accept a value and change nothing.
    void UpdateVolumeMusic(float value);
    void UpdateVolumeSfx(float value);

    // Becomes Instance (or retires as a duplicate), keeps its object alive and makes its six voices.
    void onCreate() override;
    void onDestroy() override;

  private:
    engine::AudioSource* makeVoice();
    void playSfx(SFXID id);
};
