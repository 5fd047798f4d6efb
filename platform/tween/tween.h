#pragma once
// Tweens: values eased over time, in scaled game time (a time scale of 0 freezes them).
//
//   tween::moveTo(transform, {0, 2, 0}, 0.5f).setDelay(0.2f).setEase(Ease::Linear).onComplete([] { ... });
//
// Rules:
// - The start value is captured when the tween starts, after its delay, so a tween queued behind another
//   starts from where the first one left the value.
// - Each frame a tween writes its whole value (a position tween rewrites the whole position; per-axis tweens
//   write one axis, so several of them compose).
// - `kill` leaves the value where it stands, unless asked to complete, which jumps to the end and calls
//   the completion callback.
// - A tween whose target is destroyed (or whose scene is unloaded) ends silently.
// - The default easing is `kDefaultEase`; values are never snapped.
// Tweens run in the animation phase of the frame, after the animation state machines.
#include <cstdint>
#include <functional>

#include "platform/core/object.h"
#include "platform/math/easing.h"
#include "platform/math/types.h"

namespace engine {

class Transform;

// Handle of a tween; its setters apply to a tween that is still running and are ignored otherwise.
class Tween {
  public:
    Tween() = default;
    explicit Tween(uint64_t id) : id_(id) {}
    Tween& setDelay(float seconds);
    Tween& setEase(Ease ease);
    Tween& onComplete(std::function<void()> callback);
    Tween& onUpdate(std::function<void()> callback);
    // Stops it; with `complete` the value jumps to its end and the completion callback runs.
    void kill(bool complete = false);
    bool isActive() const;
    uint64_t id() const { return id_; }

  private:
    uint64_t id_ = 0;
};

enum class RotateMode {
    Shortest,  // the shortest way between the two orientations
    Euler,     // each Euler angle eased numerically from the current local angles (can turn beyond 360)
};

namespace tween {

// World position.
Tween moveTo(Transform* target, Vec3 position, float duration);
Tween localMoveTo(Transform* target, Vec3 localPosition, float duration);
// One world axis (0 = x, 1 = y, 2 = z) to a value, or by an offset fixed when the tween starts.
Tween moveAxisTo(Transform* target, int axis, float value, float duration);
Tween moveAxisBy(Transform* target, int axis, float offset, float duration);
inline Tween moveXTo(Transform* t, float v, float d) {
    return moveAxisTo(t, 0, v, d);
}
inline Tween moveYTo(Transform* t, float v, float d) {
    return moveAxisTo(t, 1, v, d);
}
inline Tween moveZTo(Transform* t, float v, float d) {
    return moveAxisTo(t, 2, v, d);
}
// Rotation to world (or local) Euler angles.
Tween rotateTo(Transform* target, Vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Shortest);
Tween localRotateTo(Transform* target, Vec3 eulerDegrees, float duration,
                    RotateMode mode = RotateMode::Shortest);
// Local scale: uniform, or the x axis only.
Tween scaleTo(Transform* target, float uniformScale, float duration);
Tween scaleTo(Transform* target, Vec3 scale, float duration);
Tween scaleXTo(Transform* target, float x, float duration);
// A jump arc to `end` (world): `height` above the straight line at the top of each of `jumps` hops.
Tween jumpTo(Transform* target, Vec3 end, float height, int jumps, float duration);
// Any float: `get` is read when the tween starts, `set` is called every update. `owner` ties its life to an
// object (null: lives until it ends); the tween is found by `killAll(owner)`.
Tween floatTo(Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
              float duration);
// A float from `from` to `to`, reported every update.
Tween valueTo(Object* owner, float from, float to, float duration, std::function<void(float)> onValue);

// Stops every tween of `target` (a transform, an interface element or the owner given to floatTo).
// Returns how many were stopped.
int killAll(const Object* target, bool complete = false);
bool isTweening(const Object* target);
// Running tweens (for tests and the debug overlay).
int activeCount();

}  // namespace tween
}  // namespace engine
