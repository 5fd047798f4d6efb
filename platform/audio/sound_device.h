#pragma once
// Private to platform/audio: the device that plays the mixer's sound (SDL's audio in the window, Web Audio
// in the page). It pulls stereo 16-bit frames from the mixer on its own schedule until it is destroyed.
#include <memory>
#include <string>

namespace engine {

class VoiceMixer;

class SoundDevice {
  public:
    virtual ~SoundDevice() = default;
    // What the log says about it ("pulse", "Web Audio").
    virtual std::string description() const = 0;
};

// Opens the device at `rate` frames a second, pulling from `mixer` (which must outlive it). Null, with
// `error` saying why, when there is no sound device.
std::unique_ptr<SoundDevice> openSoundDevice(VoiceMixer& mixer, int rate, std::string& error);

}  // namespace engine
