/*
 * Plays the mixer through SDL's audio callback. Opening starts the audio subsystem, opens the
 * default device and unpauses it; from then on SDL calls fillFromMixer on its own thread, so the
 * mixer is used there while voices are started and stopped elsewhere. Destroying the device closes
 * it first and then releases the subsystem.
 */
#include "platform/audio/sound_device.h"

#include <SDL.h>

#include "platform/audio/voice_mixer.h"

namespace engine {
namespace {

void fillFromMixer(void* mixer, Uint8* stream, int bytes) {
    // A frame is two 16-bit samples, 4 bytes, so a 4096-byte stream asks for 1024 frames.
    const auto frames = static_cast<size_t>(bytes) / (2 * sizeof(int16_t));
    static_cast<VoiceMixer*>(mixer)->mix(reinterpret_cast<int16_t*>(stream), frames);
}

class SdlSoundDevice final : public SoundDevice {
  public:
    explicit SdlSoundDevice(SDL_AudioDeviceID device) : device_(device) {}
    ~SdlSoundDevice() override {
        SDL_CloseAudioDevice(device_);  // the callback has stopped when this returns
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    std::string description() const override {
        const char* driver = SDL_GetCurrentAudioDriver();
        return driver ? driver : "?";
    }

  private:
    SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<SoundDevice> openSoundDevice(VoiceMixer& mixer, int rate, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound device (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = fillFromMixer;
    wanted.userdata = &mixer;
    // The last 0 allows no changes to the wanted format: SDL converts for the hardware, and the
    // callback can count on 16-bit stereo.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        error = std::string("the sound device cannot be opened (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device, 0);  // opened paused: the device asks for sound from here
    return std::make_unique<SdlSoundDevice>(device);
}

}  // namespace engine
