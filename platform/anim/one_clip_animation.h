#pragma once
// OneClipAnimation: plays one clip on its own object's transform (a panel zooming in or out, a bobbing
// marker). The clip function gets the time and the object's Transform and sets whatever it animates.
//
// play() starts from the beginning and applies the first frame at once (so a panel shown and played in
// the same frame never flashes its unanimated look); later frames advance in the animation phase. A clip
// that does not loop is applied at its last frame when it ends and then stops. With `playAutomatically`
// the clip plays every time the component becomes active and enabled.
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/math/curve.h"
#include "platform/math/types.h"

namespace engine {

class Transform;

struct TransformClip {
    using Apply = std::function<void(float time, Transform& target)>;

    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    Apply apply;

    // Uniform local scale from a curve over its keyed range (length = the curve's last key time).
    static TransformClip uniformScale(std::string name, AnimationCurve curve, bool loop = false);
    // Local position from three curves (length = the latest last key of the three).
    static TransformClip localPosition(std::string name, AnimationCurve x, AnimationCurve y, AnimationCurve z,
                                       bool loop = false);
};

class OneClipAnimation final : public Component {
  public:
    OneClipAnimation() = default;
    explicit OneClipAnimation(TransformClip clip, bool playAutomatically = true)
        : clip(std::move(clip)), playAutomatically(playAutomatically) {}

    TransformClip clip;
    bool playAutomatically = true;
    bool unscaledTime = false;  // run on the unscaled frame time (ignoring the time scale)

    // Starts the clip from the beginning (also while it plays) and applies its first frame now.
    void play();
    // Stops where it is (the transform keeps its last animated values).
    void stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip.
    float time() const { return time_; }

    // Advances by `dt` seconds and applies the clip; the AnimationSystem calls it each frame.
    void advance(float dt);

    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

  private:
    void apply();
    float time_ = 0;
    bool playing_ = false;
    bool registered_ = false;
};

}  // namespace engine
