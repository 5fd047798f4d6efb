#pragma once
// A voice on an object: plays one clip at a time from the object's position.
//
// Timing is kept by the AudioSystem on the real (unscaled) frame time, the same with or without a sound
// device: a voice is playing for its clip's length divided by its pitch, a looping one until stopped, and
// its time() wraps at the clip's end. Sound keeps going while the game's time scale is 0 (an advert on
// screen, a pause menu); pause() is the way to hold a voice. Each frame's advance happens after the late
// updates, so a voice started during frame N reads time() = one frame time at frame N + 1.
//
// Spatial sound: with spatialBlend 0 the voice is heard as it is (2D); with 1 it is placed relative to the
// active listener (see audio_listener.h), attenuated by distance and panned left/right; values between
// blend the two. Roll-off between minDistance and maxDistance:
//   Linear:  full volume up to minDistance, falling in a straight line to silence at maxDistance and beyond;
//   Inverse: full volume up to minDistance, then minDistance / distance, held at its maxDistance value
//            farther out (a distant voice stays faintly audible).
// With no active listener every voice is heard as 2D.
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace engine {

enum class AudioRollOff { Linear, Inverse };

class AudioSource final : public Component {
  public:
    AudioClipPtr clip;           // what play() plays; changing it stops a playing voice
    bool loop = false;           // read every frame: switching it off lets the current pass end
    float volume = 1.0f;         // 0..1
    float pitch = 1.0f;          // playback speed, 0.1..3; read when play() starts
    bool playOnAwake = true;     // plays the clip each time the source becomes enabled
    float spatialBlend = 0.0f;   // 0 = 2D, 1 = fully positional
    float minDistance = 1.0f;    // world units
    float maxDistance = 500.0f;  // world units
    AudioRollOff rollOff = AudioRollOff::Inverse;

    // Plays `clip` from its start (restarting a playing or paused voice). Without a clip, or on a disabled
    // source or inactive object, nothing plays (a log line says why).
    void play();
    // Stops and rewinds to 0. Stopping a stopped voice does nothing.
    void stop();
    // Holds a playing voice where it is; unPause() goes on from there. Both do nothing in any other state.
    void pause();
    void unPause();

    // Playing (not paused, not stopped).
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // Playback position in seconds within the clip (0 when stopped).
    float time() const { return static_cast<float>(time_); }
    // Moves a playing or paused voice to `seconds` (clamped into the clip, with a warning when outside it).
    // A stopped voice ignores it: play() always starts at 0.
    void setTime(float seconds);
    // The clip the voice is sounding (null when stopped).
    const AudioClipPtr& playingClip() const { return playingClip_; }
    // The pitch the current play() started with.
    float playingPitch() const { return playingPitch_; }

    void onEnable() override;
    void onDisable() override;

  private:
    friend class AudioSystem;
    enum class Advance { Running, Wrapped, Ended };
    // Moves the position on by `seconds` of real time (called by the AudioSystem once a frame).
    Advance advance(double seconds);
    void rewind();

    AudioClipPtr playingClip_;
    double time_ = 0.0;
    float playingPitch_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace engine
