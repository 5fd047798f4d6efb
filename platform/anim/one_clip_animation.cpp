/*
 * Runs a time-driven function on the object's own transform. Creation registers the component with
 * the AnimationSystem, play() rewinds and applies the first frame, and advance() then moves the
 * time on and applies again until a clip that does not loop reaches its end. Both go through
 * apply(), which maps the running time into the clip's range.
 */
#include "platform/anim/one_clip_animation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"

namespace engine {
namespace {

// Relies on the keys being in time order. A curve without keys counts as length 0.
float lastKeyTime(const AnimationCurve& c) {
    return c.keys().empty() ? 0.0f : c.keys().back().time;
}

}  // namespace

TransformClip TransformClip::uniformScale(std::string name, AnimationCurve curve, bool loop) {
    // The length has to be read before the curve is moved into the lambda.
    const float length = lastKeyTime(curve);
    return TransformClip{std::move(name), length, loop,
                         [curve = std::move(curve)](float t, Transform& target) {
                             const float s = curve.evaluate(t);
                             target.setLocalScale({s, s, s});
                         }};
}

TransformClip TransformClip::localPosition(std::string name, AnimationCurve x, AnimationCurve y,
                                           AnimationCurve z, bool loop) {
    const float length = std::max({lastKeyTime(x), lastKeyTime(y), lastKeyTime(z)});
    return TransformClip{std::move(name), length, loop,
                         [x = std::move(x), y = std::move(y), z = std::move(z)](float t, Transform& target) {
                             target.setLocalPosition({x.evaluate(t), y.evaluate(t), z.evaluate(t)});
                         }};
}

void OneClipAnimation::onCreate() {
    Engine::current().ensureSystem<AnimationSystem>().add(*this);
    registered_ = true;
}

void OneClipAnimation::onEnable() {
    if (playAutomatically) play();
}

void OneClipAnimation::onDestroy() {
    // Skips removal when onCreate() never ran, and makes a second call harmless.
    if (!registered_) return;
    registered_ = false;
    if (Engine* e = Engine::currentOrNull())
        if (auto* system = e->system<AnimationSystem>()) system->remove(*this);
}

void OneClipAnimation::play() {
    if (!clip.apply) {
        log::warn("one-clip animation on '" + name() + "' has no clip to play");
        playing_ = false;
        return;
    }
    time_ = 0;
    playing_ = true;
    apply();
}

void OneClipAnimation::stop() {
    playing_ = false;
}

void OneClipAnimation::advance(float dt) {
    if (!playing_ || !isActiveAndEnabled() || !clip.apply) return;
    // One NaN or infinite step would otherwise stay in the running time for good.
    if (std::isfinite(dt)) time_ += dt;
    const bool ended = !clip.loop && time_ >= clip.length;
    // Pins an overshoot to the end: with length 0.5, a step from 0.49 to 0.506 is applied, and
    // reported by time(), as 0.5.
    if (ended) time_ = std::max(0.0f, clip.length);
    apply();
    if (ended) playing_ = false;
}

void OneClipAnimation::apply() {
    Transform* t = transform();
    if (!t) return;
    const float at =
        clip.loop ? repeat(time_, clip.length) : clampf(time_, 0.0f, std::max(0.0f, clip.length));
    clip.apply(at, *t);
}

}  // namespace engine
