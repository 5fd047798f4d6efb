#pragma once
// Everyday game math: rotations in degrees, vector helpers, interpolation and smooth-damp.
//
// The world is left-handed and y-up (+x right, +y up, +z forward). A positive turn about +y swings
// forward toward +x (clockwise seen from above); a positive turn about +x tilts forward down.
// Euler angles are degrees and apply z first, then x, then y: q = qy * qx * qz.
//
// Every function is total: degenerate input (zero vectors, zero lengths, reversed ranges) gives a
// documented, finite result rather than NaN.
#include "platform/math/types.h"

namespace engine {

inline constexpr float kMaxFloat = 3.4028235e38f;
inline constexpr float kEpsilonNormalize = 1e-5f;  // vectors at or below this length count as no direction
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// ---- Rotations -------------------------------------------------------------------------------

// Rotation from Euler degrees (z, then x, then y).
Quat eulerToQuat(Vec3 degrees);
// Euler degrees of a rotation, each in [0, 360). At x = 90 or 270 (looking straight down or up) the
// z turn is folded into y and z reads 0.
Vec3 quatToEuler(Quat q);
// Rotation of `degrees` about `axis` (need not be unit length); identity for a zero axis.
Quat angleAxis(float degrees, Vec3 axis);
// Rotation whose +z points along `forward` and whose +y is as close to `up` as possible.
// Identity when forward is zero. When forward is parallel to up (or up is zero) the result is the
// shortest turn from +z onto forward, so it does not flip from frame to frame.
Quat lookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
// Shortest rotation turning direction `from` onto direction `to`; identity if either is zero.
// Opposite directions turn 180 degrees about an axis perpendicular to `from` (y preferred).
Quat fromToRotation(Vec3 from, Vec3 to);
// Angle in degrees (0..180) between two rotations.
float quatAngle(Quat a, Quat b);
// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
Quat slerp(Quat a, Quat b, float t);
// As slerp, but t may run outside [0, 1] to extrapolate along the same arc.
Quat slerpUnclamped(Quat a, Quat b, float t);
// Turns `from` toward `to` by at most `maxDegrees`, landing exactly on `to`. Negative turns away.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
Quat inverse(Quat q);
Vec3 rotate(Quat q, Vec3 v);

// ---- Vectors ---------------------------------------------------------------------------------

float dot(Vec3 a, Vec3 b);
Vec3 cross(Vec3 a, Vec3 b);
float magnitude(Vec3 v);
float sqrMagnitude(Vec3 v);
float distance(Vec3 a, Vec3 b);
// Unsigned angle in degrees (0..180); 0 when either vector is (nearly) zero.
float angle(Vec3 a, Vec3 b);
// Angle from `from` to `to` in degrees (-180..180), positive when the turn is a positive rotation
// about `axis` (so signedAngle(+z, +x, +y) is +90).
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);
// Unit vector along v, or zero when v is no longer than kEpsilonNormalize.
Vec3 normalizeSafe(Vec3 v);
// True when v is too short to have a direction.
bool isZero(Vec3 v);
// v with its component along `normal` removed; v itself when normal is zero.
Vec3 projectOnPlane(Vec3 v, Vec3 normal);
// v shortened to at most maxLength (a negative limit gives zero).
Vec3 clampMagnitude(Vec3 v, float maxLength);

// ---- Scalars and interpolation ---------------------------------------------------------------

float clamp01(float v);
// v limited to [lo, hi]; lo wins if the range is reversed.
float clampf(float v, float lo, float hi);
float lerp(float a, float b, float t);  // t clamped to [0, 1]
float lerpUnclamped(float a, float b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);  // t clamped to [0, 1]
Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t);
Color lerp(Color a, Color b, float t);  // t clamped to [0, 1]
// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float v);
// Steps current toward target by at most maxDelta and lands exactly on target.
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
// Wraps t into [0, length); 0 when length is not positive or t is not finite.
float repeat(float t, float length);
// Bounces t between 0 and length.
float pingPong(float t, float length);
// Shortest signed difference from angle a to angle b in degrees, in (-180, 180].
float deltaAngle(float a, float b);
// Lerp between angles along the shorter way round; t clamped.
float lerpAngle(float a, float b, float t);
// moveTowards for angles: takes the shorter way round and lands exactly on target.
float moveTowardsAngle(float current, float target, float maxDelta);
// True when a and b differ by no more than float rounding (relative 1e-6).
bool approximately(float a, float b);
// Eases from `from` to `to` with zero slope at both ends; t clamped.
float smoothStep(float from, float to, float t);
// 1 for zero and positive, -1 for negative.
float sign(float v);

// ---- Smooth-damp -----------------------------------------------------------------------------
// Moves current toward target like a critically damped spring that gets there in about smoothTime
// seconds. The caller keeps `velocity` between frames (start it at zero). Never overshoots: on
// reaching the target the result is the target and velocity becomes zero. smoothTime is at least
// 0.0001; a frame time of zero or less leaves current where it is.

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = kMaxFloat);
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed = kMaxFloat);
// smoothDamp for an angle in degrees, taking the shorter way round.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt,
                      float maxSpeed = kMaxFloat);

}  // namespace engine
