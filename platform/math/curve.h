#pragma once
// Animation curves: a value over time, drawn through keyframes with cubic Hermite segments shaped by
// each key's tangents (the slope, value per second, on each side of the key).
#include <vector>

namespace engine {

struct Keyframe {
    float time;
    float value;
    float inTangent = 0;   // slope arriving at this key; infinite makes the segment before it a step
    float outTangent = 0;  // slope leaving this key; infinite makes the segment after it a step
};

// What the curve does before its first key (preWrap) and after its last (postWrap).
enum class WrapMode {
    Clamp,     // holds the end key's value
    Loop,      // repeats the keyed range
    PingPong,  // runs the keyed range forward, then backward
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time (a later key with the same time replaces an earlier one).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1): both tangents are the line's slope.
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1), starting and ending with zero slope.
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
    // The value v held from t0 to t1.
    static AnimationCurve constant(float t0, float t1, float v);

    // Inserts a key in time order and returns its index. A key at the time of an existing key replaces
    // it. A key with a non-finite time or value is logged and refused (-1).
    int addKey(Keyframe key);
    int addKey(float time, float value) { return addKey(Keyframe{time, value}); }
    // Removes the key at index; an index out of range is logged and ignored.
    void removeKey(int index);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int keyCount() const { return static_cast<int>(keys_.size()); }

    // Value at time: 0 with no keys, the key's value with one, otherwise the curve, with the wrap
    // modes applied outside the keyed range.
    float evaluate(float time) const;
    // Time from the first key to the last; 0 with fewer than two keys.
    float duration() const;

    WrapMode preWrap = WrapMode::Clamp;
    WrapMode postWrap = WrapMode::Clamp;

  private:
    std::vector<Keyframe> keys_;  // sorted by time, no two at the same time
};

}  // namespace engine
