/*
 * Keeps keyframes sorted by time and samples the curve through them. Keys enter through addKey,
 * which holds the order and the distinct times that the binary search in evaluate and the division
 * in hermite depend on. Sampling folds a time outside the keyed range back into it by that side's
 * wrap mode, finds the segment around it and interpolates.
 */
#include "platform/math/curve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/math/math.h"

namespace engine {

namespace {

// Maps a time outside [start, end] back into it, following the wrap mode.
float wrapTime(float time, WrapMode mode, float start, float end) {
    // For keys from 1 to 3, time 4.5 becomes 2.5 with Loop (3.5 past the start, less one length of
    // 2) and 1.5 with PingPong (half a second back from the turn at 3, then on to 1.5).
    const float length = end - start;
    switch (mode) {
        case WrapMode::Loop:
            return start + repeat(time - start, length);
        case WrapMode::PingPong:
            return start + pingPong(time - start, length);
        case WrapMode::Clamp:
            break;
    }
    return clampf(time, start, end);
}

// Cubic Hermite between two keys, with the tangents scaled to the segment's length in time.
float hermite(const Keyframe& from, const Keyframe& to, float time) {
    const float span = to.time - from.time;
    const float s = clamp01((time - from.time) / span);
    // Comes before the step test so that the last key's own value is reached at its time, even
    // when a step leads up to it.
    if (s >= 1.0f) return to.value;
    if (!std::isfinite(from.outTangent) || !std::isfinite(to.inTangent)) return from.value;  // a step
    const float s2 = s * s;
    const float s3 = s2 * s;
    // h00 and h01 blend the two values and add up to 1; h10 and h11 weigh the tangents, which are
    // slopes per second and so need the factor span. Halfway the weights are 0.5, 0.125, 0.5 and
    // -0.125.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * from.value + h10 * span * from.outTangent + h01 * to.value + h11 * span * to.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    // A key that addKey refuses is left out and the rest still go in.
    for (const Keyframe& key : keys) addKey(key);
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // With t0 == t1 the second key replaces the first, leaving a single key with v1.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    AnimationCurve curve;
    curve.addKey({t0, v0, slope, slope});
    curve.addKey({t1, v1, slope, slope});
    return curve;
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    AnimationCurve curve;
    curve.addKey({t0, v0});
    curve.addKey({t1, v1});
    return curve;
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float v) {
    AnimationCurve curve;
    curve.addKey({t0, v});
    curve.addKey({t1, v});
    return curve;
}

int AnimationCurve::addKey(Keyframe key) {
    if (!std::isfinite(key.time) || !std::isfinite(key.value)) {
        log::error("animation curve: refused a key with time " + std::to_string(key.time) + " and value " +
                   std::to_string(key.value));
        return -1;
    }
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                     [](const Keyframe& k, float time) { return k.time < time; });
    const int index = static_cast<int>(at - keys_.begin());
    if (at != keys_.end() && at->time == key.time) {
        *at = key;
    } else {
        keys_.insert(at, key);
    }
    return index;
}

void AnimationCurve::removeKey(int index) {
    if (index < 0 || index >= keyCount()) {
        log::error("animation curve: no key " + std::to_string(index) + " to remove (it has " +
                   std::to_string(keyCount()) + ")");
        return;
    }
    keys_.erase(keys_.begin() + index);
}

float AnimationCurve::duration() const {
    if (keys_.size() < 2) return 0.0f;
    return keys_.back().time - keys_.front().time;
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_.front().value;

    const float start = keys_.front().time;
    const float end = keys_.back().time;
    // NaN would slip through both range tests below, as its comparisons are false.
    if (std::isnan(time)) time = start;
    if (time < start) time = wrapTime(time, preWrap, start, end);
    if (time > end) time = wrapTime(time, postWrap, start, end);

    // The segment whose start key is the last one at or before `time`.
    const auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                        [](float t, const Keyframe& k) { return t < k.time; });
    const int last = static_cast<int>(keys_.size()) - 2;
    // At the last key's time the search returns end(): with 3 keys that gives 3 - 1 = 2, clamped
    // to segment 1, whose end value hermite then returns.
    const int segment = std::clamp(static_cast<int>(after - keys_.begin()) - 1, 0, last);
    return hermite(keys_[segment], keys_[segment + 1], time);
}

}  // namespace engine
