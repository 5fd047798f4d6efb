/*
 * Rotation, vector, interpolation and smooth-damp helpers over glm. Angles come in and go out in
 * degrees and are radians only around the trigonometry. Degenerate input, such as a zero vector or
 * equal bounds, gets a fixed answer in place of a division by zero. The clamped interpolators
 * limit t and pass on to the Unclamped forms, and the angle helpers build on deltaAngle, which
 * builds on repeat. Nothing is remembered between calls: the smooth-damp velocity belongs to the
 * caller, who must pass the same variable every frame.
 */
#include "platform/math/math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The direction an unrotated object faces; lookRotation turns this axis onto the given forward.
constexpr Vec3 kForward{0, 0, 1};

// Degrees wrapped into [0, 360), with -0 and values that round up to 360 read as 0.
float wrapDegrees360(double degrees) {
    // fmod keeps the sign, so -30 needs the added turn to become 330. A tiny negative such as
    // -1e-12 then rounds to 360 as a float, which the last line turns into 0.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0) wrapped += 360.0;
    float result = static_cast<float>(wrapped + 0.0);  // + 0.0 turns -0 into 0
    return result >= 360.0f ? 0.0f : result;
}

}  // namespace

// ---- Rotations -------------------------------------------------------------------------------

Quat eulerToQuat(Vec3 degrees) {
    const Quat qx = glm::angleAxis(degrees.x * kDeg2Rad, Vec3{1, 0, 0});
    const Quat qy = glm::angleAxis(degrees.y * kDeg2Rad, Vec3{0, 1, 0});
    const Quat qz = glm::angleAxis(degrees.z * kDeg2Rad, Vec3{0, 0, 1});
    // Applies z first, then x, then y. quatToEuler takes apart this very product, so the two must
    // change together.
    return qy * qx * qz;
}

Vec3 quatToEuler(Quat q) {
    // Work in double: the angles come from differences of products and lose digits in float.
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(q)));
    // glm matrices are column-major: element (row r, column c) is m[c][r].
    // For R = Ry * Rx * Rz, row 1 is (cx*sz, cx*cz, -sx) and column 2 is (sy*cx, -sx, cy*cx).
    const double r10 = m[0][1], r11 = m[1][1], r12 = m[2][1];
    // Never negative, so x comes out between -90 and 90 before wrapping. A pitch of 100 therefore
    // returns as the equal rotation (80, 180, 180).
    const double cosX = std::sqrt(r10 * r10 + r11 * r11);
    const double x = std::atan2(-r12, cosX);
    double y = 0, z = 0;
    if (cosX > 1e-6) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(r10, r11);
    } else {
        // Looking straight down (or up): y and z turn about the same axis, so all of it goes to y.
        const double sinX = -r12 > 0 ? 1.0 : -1.0;
        // z stays 0. Looking straight down only y - z can be recovered, so (90, 50, 20) returns as
        // about (90, 30, 0); straight up it is y + z.
        y = std::atan2(sinX * m[1][0], m[0][0]);
    }
    constexpr double kToDeg = 180.0 / 3.14159265358979323846;
    return {wrapDegrees360(x * kToDeg), wrapDegrees360(y * kToDeg), wrapDegrees360(z * kToDeg)};
}

Quat angleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = normalizeSafe(axis);
    // normalizeSafe gives zero for an axis too short to have a direction; the answer is then no
    // rotation.
    if (isZero(unit)) return Quat{1, 0, 0, 0};
    return glm::angleAxis(degrees * kDeg2Rad, unit);
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = normalizeSafe(forward);
    if (isZero(f)) return Quat{1, 0, 0, 0};
    const Vec3 right = glm::cross(normalizeSafe(up), f);
    const float rightLength = glm::length(right);
    // With up along the view direction there is no sideways axis to build on, so the shortest turn
    // is used and up has no say in the roll.
    if (rightLength <= kEpsilonNormalize) return fromToRotation(kForward, f);
    const Vec3 r = right / rightLength;
    // The given up need not be at a right angle to f; this one is, as the matrix must be a pure
    // rotation.
    const Vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quat fromToRotation(Vec3 from, Vec3 to) {
    const Vec3 f = normalizeSafe(from);
    const Vec3 t = normalizeSafe(to);
    if (isZero(f) || isZero(t)) return Quat{1, 0, 0, 0};
    const float d = glm::dot(f, t);
    if (d >= 1.0f - 1e-6f) return Quat{1, 0, 0, 0};
    // Opposite directions: the cross product vanishes, so any axis at a right angle to f serves.
    // World y is tried first, and x when f itself runs along y.
    if (d <= -1.0f + 1e-6f) {
        Vec3 axis = projectOnPlane(Vec3{0, 1, 0}, f);
        if (glm::length(axis) <= 1e-3f) axis = projectOnPlane(Vec3{1, 0, 0}, f);
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    // (1 + cos, axis * sin) is the wanted quaternion times a positive factor, so normalizing is
    // enough. From x to y, d is 0 and the cross product (0, 0, 1), giving a 90 degree turn about
    // z.
    return glm::normalize(Quat{1.0f + d, glm::cross(f, t)});
}

float quatAngle(Quat a, Quat b) {
    // The turn from a to b; atan2 keeps small angles precise where acos of a dot product would not.
    const Quat delta = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    const float vectorPart = glm::length(Vec3{delta.x, delta.y, delta.z});
    // The absolute value treats q and -q alike and keeps the result between 0 and 180.
    return 2.0f * std::atan2(vectorPart, std::fabs(delta.w)) * kRad2Deg;
}

Quat slerp(Quat a, Quat b, float t) {
    return slerpUnclamped(a, b, clamp01(t));
}

Quat slerpUnclamped(Quat a, Quat b, float t) {
    // Serves as a cosine, so a and b must be of unit length.
    float cosTheta = glm::dot(a, b);
    if (cosTheta < 0) {  // q and -q are the same rotation; take the shorter arc
        b = -b;
        cosTheta = -cosTheta;
    }
    if (cosTheta > 0.9995f) return glm::normalize(a + (b - a) * t);  // nearly equal: lerp is exact enough
    const float theta = std::acos(std::min(cosTheta, 1.0f));
    const float sinTheta = std::sin(theta);
    // sinTheta is at least about 0.03 here, because nearly equal rotations have left through the
    // lerp above.
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return glm::normalize(a * wa + b * wb);
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float degrees = quatAngle(from, to);
    if (degrees == 0.0f) return to;
    if (maxDegrees >= degrees) return to;
    // The fraction is not clamped, so a negative maxDegrees turns away from `to`.
    return slerpUnclamped(from, to, maxDegrees / degrees);
}

Quat inverse(Quat q) {
    return glm::inverse(q);
}

Vec3 rotate(Quat q, Vec3 v) {
    return q * v;
}

// ---- Vectors ---------------------------------------------------------------------------------

float dot(Vec3 a, Vec3 b) {
    return glm::dot(a, b);
}
Vec3 cross(Vec3 a, Vec3 b) {
    return glm::cross(a, b);
}
float magnitude(Vec3 v) {
    return glm::length(v);
}
float sqrMagnitude(Vec3 v) {
    return glm::dot(v, v);
}
float distance(Vec3 a, Vec3 b) {
    return glm::length(a - b);
}

float angle(Vec3 a, Vec3 b) {
    const float denominator = std::sqrt(sqrMagnitude(a) * sqrMagnitude(b));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos would give NaN.
    const float cosine = clampf(glm::dot(a, b) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * kRad2Deg;
}

float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    // From x to y is 90 about z and -90 about -z. sign(0) is 1, so opposite vectors give +180.
    return angle(from, to) * sign(glm::dot(axis, glm::cross(from, to)));
}

Vec3 normalizeSafe(Vec3 v) {
    const float length = glm::length(v);
    if (!(length > kEpsilonNormalize)) return Vec3{0, 0, 0};  // also catches NaN
    return v / length;
}

bool isZero(Vec3 v) {
    // Compares the squared length, so the limit on the length itself is about 1e-5.
    return sqrMagnitude(v) < 9.9999994e-11f;
}

Vec3 projectOnPlane(Vec3 v, Vec3 normal) {
    const float normalSqr = sqrMagnitude(normal);
    if (normalSqr < std::numeric_limits<float>::epsilon()) return v;
    // Dividing by the squared length lets the normal have any length.
    return v - normal * (glm::dot(v, normal) / normalSqr);
}

Vec3 clampMagnitude(Vec3 v, float maxLength) {
    if (maxLength <= 0.0f) return Vec3{0, 0, 0};
    const float lengthSqr = sqrMagnitude(v);
    if (lengthSqr <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(lengthSqr));
}

// ---- Scalars and interpolation ---------------------------------------------------------------

float clamp01(float v) {
    return clampf(v, 0.0f, 1.0f);
}

float clampf(float v, float lo, float hi) {
    // NaN fails both tests and is returned as it came, through clamp01 too.
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

float lerp(float a, float b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}
float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}
Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

Color lerp(Color a, Color b, float t) {
    t = clamp01(t);
    return {lerpUnclamped(a.r, b.r, t), lerpUnclamped(a.g, b.g, t), lerpUnclamped(a.b, b.b, t),
            lerpUnclamped(a.a, b.a, t)};
}

float inverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    // Also works with a above b: a = 10, b = 0, v = 2.5 gives 0.75.
    return clamp01((v - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 toTarget = target - current;
    const float distanceSqr = sqrMagnitude(toTarget);
    // The sign of maxDelta is tested apart because squaring hides it; a negative one moves away
    // from the target.
    if (distanceSqr == 0.0f || (maxDelta >= 0.0f && distanceSqr <= maxDelta * maxDelta)) return target;
    return current + toTarget * (maxDelta / std::sqrt(distanceSqr));
}

float repeat(float t, float length) {
    if (!(length > 0.0f) || !std::isfinite(t)) return 0.0f;
    // floor rather than truncation brings negatives into range: -30 with length 360 gives 330.
    const float wrapped = t - std::floor(t / length) * length;
    // Rounding can land a hair outside the range (t just below a multiple of length).
    if (wrapped >= length || wrapped < 0.0f) return 0.0f;
    return wrapped;
}

float pingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    const float wrapped = repeat(t, length * 2.0f);
    // Folds the second half back: t = 5 with length 3 wraps to 5 in a range of 6, then gives 3 - 2
    // = 1.
    return length - std::fabs(wrapped - length);
}

float deltaAngle(float a, float b) {
    float delta = repeat(b - a, 360.0f);
    // The result lies above -180 and up to 180: from 350 to 10 is 20, from 10 to 350 is 340 - 360
    // = -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float lerpAngle(float a, float b, float t) {
    // Not wrapped: from 350 to 10 with t = 1 gives 370.
    return a + deltaAngle(a, b) * clamp01(t);
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = deltaAngle(current, target);
    if (std::fabs(delta) <= maxDelta) return target;
    // Heads for the nearest equal of the target, so 350 moves up towards 370 and not down to 10.
    return moveTowards(current, current + delta, maxDelta);
}

bool approximately(float a, float b) {
    // The tolerance grows with the values; its tiny floor lets two zeros pass the strict
    // comparison below.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return to * t + from * (1.0f - t);
}

float sign(float v) {
    // Zero counts as positive, so the result is never 0.
    return v >= 0.0f ? 1.0f : -1.0f;
}

// ---- Smooth-damp -----------------------------------------------------------------------------

namespace {

// The spring's per-frame decay: a cheap, accurate stand-in for exp(-omega * dt).
struct SpringStep {
    float omega;
    float decay;
};

SpringStep springStep(float smoothTime, float dt) {
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

}  // namespace

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    // A NaN or infinite velocity would otherwise carry over into every later frame.
    if (!std::isfinite(velocity)) velocity = 0.0f;
    // With no time passed the value stands still and the velocity is kept for the next frame.
    if (!(dt > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const SpringStep step = springStep(smoothTime, dt);

    const float goal = target;
    // The speed limit works by shortening the distance the spring sees: maxSpeed 10 with
    // smoothTime 0.3 lets it pull as if from at most 3 units away.
    const float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
    const float change = clampf(current - target, -maxChange, maxChange);
    const float limitedTarget = current - change;

    // These three lines are the closed solution of a critically damped spring over dt. temp must
    // be computed from the old velocity, before the next line replaces it.
    const float temp = (velocity + step.omega * change) * dt;
    velocity = (velocity - step.omega * temp) * step.decay;
    float output = limitedTarget + (change + temp) * step.decay;

    // Compares with the real goal, not the limited target: going from 0 to 1, an output of 1.02 is
    // cut to 1 and the spring comes to rest.
    if ((goal - current > 0.0f) == (output > goal)) {  // reached or passed the goal: stop on it
        output = goal;
        velocity = 0.0f;
    }
    return output;
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed) {
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(velocity.z))
        velocity = Vec3{0, 0, 0};
    if (!(dt > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const SpringStep step = springStep(smoothTime, dt);

    const Vec3 goal = target;
    // Limits the length of the whole vector, not each component, so the direction to the target is
    // kept.
    const Vec3 change = clampMagnitude(current - target, std::max(0.0f, maxSpeed) * smoothTime);
    const Vec3 limitedTarget = current - change;

    const Vec3 temp = (velocity + step.omega * change) * dt;
    velocity = (velocity - step.omega * temp) * step.decay;
    Vec3 output = limitedTarget + (change + temp) * step.decay;

    if (glm::dot(goal - current, output - goal) > 0.0f) {  // passed the goal: stop on it
        output = goal;
        velocity = Vec3{0, 0, 0};
    }
    return output;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt,
                      float maxSpeed) {
    // Moves the target to its equal nearest to current, so 350 heads for 370 when asked for 10;
    // the result is not wrapped.
    target = current + deltaAngle(current, target);
    return smoothDamp(current, target, velocity, smoothTime, dt, maxSpeed);
}

}  // namespace engine
