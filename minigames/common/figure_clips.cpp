/*
 * Poses the figure by formula: a set of stateless samplers each turn a time t into joint angles
 * and a hip offset, built from a few shaping helpers for waves, humps and ramps. A table ties each
 * sampler to its clip name, length and loop flag, and the lookup at the end wraps the matching row
 * in an engine Clip. Because a pose depends on t alone, a clip can be sampled at any moment and in
 * any order. Angles are in degrees, and left and right limbs mirror each other by opposite signs
 * about z.
 */
#include "minigames/common/figure_clips.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/math/math.h"

namespace minigames {

using namespace engine;

namespace {

constexpr float kTwoPi = 2.0f * kPi;
// How far the hips drop to lie on the ground (hip height less half the body's thickness), in 1.8 m units.
constexpr float kLieDrop = 0.80f;

// The phase counts in whole turns, not radians, so 0.25 would start the wave at its peak. With
// period 3, t = 0.75 gives sin(a quarter turn) = 1.
float wave(float t, float period, float phase = 0) {
    return std::sin(kTwoPi * (t / period + phase));
}
// 0 outside [from, to], one smooth hump of height 1 inside.
float bump(float t, float from, float to) {
    // The ends return an exact 0, so humps that share an end meet there without a step. For
    // example bump(0.5, 0.25, 0.75) is sin(half of pi) = 1, the top.
    if (t <= from || t >= to) return 0;
    return std::sin(kPi * (t - from) / (to - from));
}
// 0 before `from`, 1 after `to`, eased in between.
float ramp(float t, float from, float to) {
    // The curve starts and stops with zero speed, so a held pose settles without a jerk; half way,
    // as in ramp(0.175, 0, 0.35), it gives 0.5.
    return smoothStep(0, 1, inverseLerp(from, to, t));
}
// Cuts off the lower half of a wave: the motion happens in one half of the period and the joint
// rests in the other.
float positive(float v) {
    return std::max(0.0f, v);
}

// Arms hanging at the sides, elbows a little bent.
void relaxedArms(Pose& p, float sway) {
    // With sway between -1 and 1 the arms stand 5 to 7 degrees off the body. The left one needs a
    // negative z to move outward, the right one a positive z.
    p.setEuler("UpperArm.L", {2 * sway, 0, -6 - sway});
    p.setEuler("UpperArm.R", {2 * sway, 0, 6 + sway});
    p.setEuler("LowerArm.L", {-8, 0, 0});
    p.setEuler("LowerArm.R", {-8, 0, 0});
}

// The head hangs from the spine, so its -1.5 takes back most of the spine's 2 degrees and the gaze
// stays nearly level while the chest moves.
void idle(float t, Pose& p) {
    const float b = wave(t, 3);  // one slow breath
    p.setEuler("Spine", {2 * b, 0, 0});
    p.setEuler("Head", {-1.5f * b, 0, 0});
    p.setOffset("Hips", {0, 0.005f * b, 0});
    relaxedArms(p, b);
}

// The spine's roll of -2 * s cancels the hips' 2 * s, so the weight shifts from leg to leg while
// the trunk stays upright. The arms sway twice for each look to both sides.
void idleLookAround(float t, Pose& p) {
    const float s = wave(t, 4);
    p.setEuler("Head", {0, 30 * s, 0});
    p.setEuler("Hips", {0, 0, 2 * s});
    p.setEuler("Spine", {1, 0, -2 * s});
    p.setOffset("Hips", {0.02f * s, 0, 0});
    relaxedArms(p, wave(t, 2));
}

void idleHandsOnHips(float t, Pose& p) {
    // The foot taps for the first quarter of a second of each half second and rests for the other
    // quarter, four taps in the two-second clip.
    const float tap = positive(wave(t, 0.5f));
    p.setEuler("UpperArm.L", {0, 0, -40});
    p.setEuler("UpperArm.R", {0, 0, 40});
    // The upper arm goes 40 degrees out and the forearm 80 back, a net 40 inward, which brings the
    // hand to the waist.
    p.setEuler("LowerArm.L", {0, 0, 80});
    p.setEuler("LowerArm.R", {0, 0, -80});
    p.setEuler("UpperLeg.R", {-6 - 4 * tap, 0, 0});
    p.setEuler("LowerLeg.R", {8 + 6 * tap, 0, 0});
    p.setEuler("Spine", {-2, 0, 0});
    p.setEuler("Head", {0, 10 * wave(t, 2), 0});
}

void idleStretch(float t, Pose& p) {
    const float s = wave(t, 2.5f);
    p.setEuler("Spine", {-3, 0, 8 * s});
    // Both arms get the same -5 * s, not mirrored, so they lean together. Against the spine's 8 *
    // s they end up leaning only 3 * s.
    p.setEuler("UpperArm.L", {0, 0, -160 - 5 * s});
    p.setEuler("UpperArm.R", {0, 0, 160 - 5 * s});
    p.setEuler("LowerArm.L", {-10, 0, 0});
    p.setEuler("LowerArm.R", {-10, 0, 0});
    p.setEuler("Head", {-10, 0, 0});
}

void walk(float t, Pose& p) {
    // The period must equal the Walk length in kClips, or the loop jumps where it restarts.
    const float phase = kTwoPi * t / 1.0f;
    const float s = std::sin(phase), c = std::cos(phase);
    p.setEuler("UpperLeg.L", {-25 * s, 0, 0});
    p.setEuler("UpperLeg.R", {25 * s, 0, 0});
    p.setEuler("LowerLeg.L", {5 + 35 * positive(c), 0, 0});  // the knee lifts as the leg swings forward
    p.setEuler("LowerLeg.R", {5 + 35 * positive(-c), 0, 0});
    // Each arm swings against the leg on its own side: at s = 1 the left leg is 25 degrees forward
    // and the left arm 20 back.
    p.setEuler("UpperArm.L", {20 * s, 0, -5});
    p.setEuler("UpperArm.R", {-20 * s, 0, 5});
    p.setEuler("LowerArm.L", {-15, 0, 0});
    p.setEuler("LowerArm.R", {-15, 0, 0});
    p.setEuler("Hips", {0, 5 * s, 0});
    p.setEuler("Spine", {3, -7 * s, 0});
    // The doubled phase gives two dips per stride, one for each step: 0 when the legs pass each
    // other, -0.03 when they are furthest apart.
    p.setOffset("Hips", {0, 0.015f * std::cos(2 * phase) - 0.015f, 0});
}

void run(float t, Pose& p) {
    // The period is the Run length in kClips; change both together.
    const float phase = kTwoPi * t / 0.66f;
    const float s = std::sin(phase), c = std::cos(phase);
    // The constant -10 shifts the swing forward, so the thigh goes from 55 degrees in front to 35
    // behind.
    p.setEuler("UpperLeg.L", {-10 - 45 * s, 0, 0});
    p.setEuler("UpperLeg.R", {-10 + 45 * s, 0, 0});
    p.setEuler("LowerLeg.L", {15 + 80 * positive(c), 0, 0});
    p.setEuler("LowerLeg.R", {15 + 80 * positive(-c), 0, 0});
    p.setEuler("UpperArm.L", {40 * s, 0, -8});
    p.setEuler("UpperArm.R", {-40 * s, 0, 8});
    p.setEuler("LowerArm.L", {-85, 0, 0});
    p.setEuler("LowerArm.R", {-85, 0, 0});
    p.setEuler("Hips", {0, -8 * s, 0});
    p.setEuler("Spine", {12, 14 * s, 0});
    // The twists of hips, spine and head (-8, 14 and -6) add up to zero, so the face keeps
    // pointing ahead while the shoulders turn.
    p.setEuler("Head", {-8, -6 * s, 0});
    p.setOffset("Hips", {0, 0.03f * std::cos(2 * phase) - 0.04f, 0});
}

// Jumps with both arms up, waving.
void win(float t, Pose& p) {
    const float air = bump(t, 0.25f, 0.75f);
    // Crouch and air share their ends at 0.25 and 0.75 and never overlap, so the hips pass through
    // their rest height at take-off and landing.
    const float crouch = bump(t, 0, 0.25f) + bump(t, 0.75f, 1);
    // The same value is added to both arms, so they sway to one side together instead of opening
    // and closing. Two full waves fit in the second, so the loop closes.
    const float waveArms = 10 * std::sin(2 * kTwoPi * t);
    p.setOffset("Hips", {0, 0.3f * air - 0.1f * crouch, 0});
    p.setEuler("UpperLeg.L", {-30 * crouch - 20 * air, 0, 0});
    p.setEuler("UpperLeg.R", {-30 * crouch - 20 * air, 0, 0});
    // The knee bends twice as far as the thigh lifts, so the shin leans back as much as the thigh
    // leans forward and the foot stays roughly under the hip.
    p.setEuler("LowerLeg.L", {60 * crouch + 40 * air, 0, 0});
    p.setEuler("LowerLeg.R", {60 * crouch + 40 * air, 0, 0});
    p.setEuler("Spine", {10 * crouch, 0, 0});
    p.setEuler("UpperArm.L", {0, 0, -150 - 20 * air + waveArms});
    p.setEuler("UpperArm.R", {0, 0, 150 + 20 * air + waveArms});
    p.setEuler("LowerArm.L", {-10, 0, 0});
    p.setEuler("LowerArm.R", {-10, 0, 0});
    p.setEuler("Head", {-10 * air, 0, 0});
}

// Pumps both fists overhead with small hops.
void victory(float t, Pose& p) {
    const float pump = 0.5f + 0.5f * wave(t, 0.8f);
    // The hop uses only the upper half of the same wave, so the body is up while the fists are in
    // the top half of their pump.
    p.setOffset("Hips", {0, 0.08f * positive(wave(t, 0.8f)), 0});
    p.setEuler("UpperArm.L", {0, 0, -110 - 60 * pump});
    p.setEuler("UpperArm.R", {0, 0, 110 + 60 * pump});
    // The elbows straighten as the arms rise: 30 degrees of bend at pump 0, none at pump 1.
    p.setEuler("LowerArm.L", {-30 * (1 - pump), 0, 0});
    p.setEuler("LowerArm.R", {-30 * (1 - pump), 0, 0});
    p.setEuler("Spine", {-5, 0, 0});
    p.setEuler("Head", {-10, 0, 0});
}

// Claps overhead, bouncing on the knees.
void cheer(float t, Pose& p) {
    // The absolute value makes two beats out of one wave, with peaks at 0.3 and 0.9 in the 1.2
    // clip.
    const float clap = std::abs(wave(t, 1.2f));
    p.setEuler("UpperArm.L", {-160, 0, -5 - 15 * clap});
    p.setEuler("UpperArm.R", {-160, 0, 5 + 15 * clap});
    p.setEuler("LowerArm.L", {-10, 0, 0});
    p.setEuler("LowerArm.R", {-10, 0, 0});
    p.setEuler("UpperLeg.L", {-10 * clap, 0, 0});
    p.setEuler("UpperLeg.R", {-10 * clap, 0, 0});
    p.setEuler("LowerLeg.L", {20 * clap, 0, 0});
    p.setEuler("LowerLeg.R", {20 * clap, 0, 0});
    p.setOffset("Hips", {0, -0.04f * clap, 0});
    p.setEuler("Head", {-15, 0, 0});
}

void dance(float t, Pose& p) {
    // One sway from side to side takes the whole clip, while the folded wave bobs four times in
    // it, once every 0.4.
    const float s = wave(t, 1.6f), bob = std::abs(wave(t, 0.8f));
    p.setOffset("Hips", {0.06f * s, -0.04f * bob, 0});
    p.setEuler("Hips", {0, 15 * s, 6 * s});
    p.setEuler("Spine", {0, -10 * s, -8 * s});
    p.setEuler("UpperArm.R", {0, 0, 60 + 90 * (0.5f + 0.5f * s)});  // one arm up while the other comes down
    p.setEuler("UpperArm.L", {0, 0, -60 - 90 * (0.5f - 0.5f * s)});
    p.setEuler("LowerArm.L", {-40, 0, 0});
    p.setEuler("LowerArm.R", {-40, 0, 0});
    p.setEuler("UpperLeg.L", {-10 - 10 * bob, 0, 0});
    p.setEuler("UpperLeg.R", {-10 - 10 * bob, 0, 0});
    p.setEuler("LowerLeg.L", {20 + 20 * bob, 0, 0});
    p.setEuler("LowerLeg.R", {20 + 20 * bob, 0, 0});
    p.setEuler("Head", {0, 10 * s, 8 * wave(t, 0.8f)});
}

// Head down, shoulders slumped, knees giving a little; held at the end.
void lose(float t, Pose& p) {
    // Apart from the small spread of the arms, each angle is scaled by e, so the clip grows out of
    // the upright stance and stops at e = 1.
    const float e = ramp(t, 0, 1);
    p.setEuler("Head", {35 * e, 0, 0});
    p.setEuler("Spine", {22 * e, 0, 0});
    p.setOffset("Hips", {0, -0.06f * e, 0});
    p.setEuler("UpperLeg.L", {-12 * e, 0, 0});
    p.setEuler("UpperLeg.R", {-12 * e, 0, 0});
    p.setEuler("LowerLeg.L", {20 * e, 0, 0});
    p.setEuler("LowerLeg.R", {20 * e, 0, 0});
    p.setEuler("UpperArm.L", {-15 * e, 0, -3});  // arms hang straight down from the bent back
    p.setEuler("UpperArm.R", {-15 * e, 0, 3});
    p.setEuler("LowerArm.L", {-10 * e, 0, 0});
    p.setEuler("LowerArm.R", {-10 * e, 0, 0});
}

// Crouch, take off with the arms swinging up, tuck, land. The jump's height is the mover's (a tween).
void jump(float t, Pose& p) {
    const float crouch = bump(t, 0, 0.25f) + bump(t, 0.8f, 1);
    // Air starts at 0.2, before the first crouch ends at 0.25, and ends at 0.85, after the second
    // begins at 0.8. The overlaps blend the poses instead of passing through a straight stance.
    const float air = bump(t, 0.2f, 0.85f);
    p.setOffset("Hips", {0, -0.12f * crouch + 0.05f * air, 0});
    p.setEuler("UpperLeg.L", {-30 * crouch - 40 * air, 0, 0});
    p.setEuler("UpperLeg.R", {-30 * crouch - 40 * air, 0, 0});
    p.setEuler("LowerLeg.L", {60 * crouch + 70 * air, 0, 0});
    p.setEuler("LowerLeg.R", {60 * crouch + 70 * air, 0, 0});
    p.setEuler("Spine", {15 * crouch - 5 * air, 0, 0});
    p.setEuler("UpperArm.L", {30 * crouch - 130 * air, 0, -10});
    p.setEuler("UpperArm.R", {30 * crouch - 130 * air, 0, 10});
    p.setEuler("LowerArm.L", {-20, 0, 0});
    p.setEuler("LowerArm.R", {-20, 0, 0});
}

// Arms flailing overhead and legs kicking, looking up.
void fall(float t, Pose& p) {
    // Sine on one side and cosine or a shifted phase on the other keep the limbs out of step. The
    // shifts are constant and the phase makes whole turns in 0.6, so the loop still closes.
    const float phase = kTwoPi * t / 0.6f;
    p.setEuler("UpperArm.L", {-20 + 40 * std::sin(phase), 0, -120 - 30 * std::cos(phase)});
    p.setEuler("UpperArm.R", {-20 - 40 * std::sin(phase), 0, 120 + 30 * std::cos(phase + 1)});
    p.setEuler("LowerArm.L", {-30 - 30 * std::sin(phase + 0.5f), 0, 0});
    p.setEuler("LowerArm.R", {-30 - 30 * std::cos(phase + 0.5f), 0, 0});
    p.setEuler("UpperLeg.L", {-30 + 30 * std::sin(phase + 1), 0, 0});
    p.setEuler("UpperLeg.R", {-30 - 30 * std::sin(phase + 1), 0, 0});
    p.setEuler("LowerLeg.L", {40 + 20 * std::cos(phase), 0, 0});
    p.setEuler("LowerLeg.R", {40 - 20 * std::cos(phase), 0, 0});
    p.setEuler("Spine", {-10, 0, 5 * std::sin(phase)});
    p.setEuler("Head", {-15 + 5 * std::sin(2 * phase), 0, 0});
}

// Topples backward and lies flat on the back, arms spread; held at the end.
void dead(float t, Pose& p) {
    const float u = clamp01(t / 0.7f);
    const float e = u * u;  // falls faster and faster
    // The other joints hang from the hips, so this one turn lays the whole body down. Turn and
    // drop share e and arrive together: at t = 0.35, e is 0.25, giving 22.5 degrees and 0.2 m.
    p.setEuler("Hips", {-90 * e, 0, 0});
    p.setOffset("Hips", {0, -kLieDrop * e, 0});
    p.setEuler("UpperArm.L", {0, 0, -60 * e});
    p.setEuler("UpperArm.R", {0, 0, 60 * e});
    p.setEuler("LowerArm.L", {-15 * e, 0, 0});
    p.setEuler("LowerArm.R", {-15 * e, 0, 0});
    p.setEuler("UpperLeg.L", {0, 0, -8 * e});
    p.setEuler("UpperLeg.R", {0, 0, 8 * e});
    p.setEuler("LowerLeg.L", {5 * e, 0, 0});
    p.setEuler("LowerLeg.R", {5 * e, 0, 0});
    p.setEuler("Head", {-10 * e, 0, 0});
}

// The feet are swept forward and the figure lands on its back, arms thrown up; held at the end.
void sweepFall(float t, Pose& p) {
    const float legs = ramp(t, 0, 0.35f);
    // The clamp must come before the square: at t = 0 the raw value is about -0.18, whose square
    // would already tip the body by 3 degrees.
    const float u = clamp01((t - 0.1f) / 0.55f);
    const float down = u * u;
    const float arms = ramp(t, 0.05f, 0.5f);
    p.setEuler("Hips", {-90 * down, 0, 0});
    p.setOffset("Hips", {0, -kLieDrop * down, 0});
    // The fall takes back most of the kick, so the thighs finish only 10 and 5 degrees off the
    // line of the body.
    p.setEuler("UpperLeg.L", {-60 * legs + 50 * down, 0, 0});
    p.setEuler("UpperLeg.R", {-50 * legs + 45 * down, 0, 0});
    p.setEuler("LowerLeg.L", {20 * legs * (1 - down) + 5, 0, 0});
    p.setEuler("LowerLeg.R", {25 * legs * (1 - down) + 5, 0, 0});
    p.setEuler("UpperArm.L", {-130 * arms, 0, -30 * arms});
    p.setEuler("UpperArm.R", {-130 * arms, 0, 30 * arms});
    p.setEuler("LowerArm.L", {-20 * arms, 0, 0});
    p.setEuler("LowerArm.R", {-20 * arms, 0, 0});
    p.setEuler("Head", {-20 * down, 0, 0});
}

// Rears back, then lunges forward with the arms grabbing and the head biting; the bite lands at 0.6.
void attack(float t, Pose& p) {
    const float windup = bump(t, 0, 0.45f);
    // The lunge begins at 0.3 while the windup is still fading until 0.45, so the body swings
    // through without a stop.
    const float lunge = bump(t, 0.3f, 0.95f);
    p.setEuler("Spine", {-15 * windup + 40 * lunge, 0, 0});
    // The head tilts back against the forward bend of hips and spine, 50 degrees together at full
    // lunge, to keep the face toward the target.
    p.setEuler("Head", {-10 * windup - 15 * lunge, 0, 0});
    p.setEuler("Hips", {10 * lunge, 0, 0});
    p.setOffset("Hips", {0, -0.08f * lunge, 0.15f * lunge});
    p.setEuler("UpperArm.L", {-140 * windup - 80 * lunge, 0, -10});
    p.setEuler("UpperArm.R", {-140 * windup - 80 * lunge, 0, 10});
    p.setEuler("LowerArm.L", {-30, 0, 0});
    p.setEuler("LowerArm.R", {-30, 0, 0});
    p.setEuler("UpperLeg.L", {-35 * lunge, 0, 0});
    p.setEuler("LowerLeg.L", {30 * lunge, 0, 0});
    p.setEuler("UpperLeg.R", {20 * lunge, 0, 0});
    p.setEuler("LowerLeg.R", {25 * lunge, 0, 0});
}

// Upper body only: arms clawing forward and the head snapping, peaking at 0.6.
void bite(float t, Pose& p) {
    // Hips, spine and legs are left unset on purpose of the layer: the clip poses only arms and
    // head, so the body can go on walking or running below.
    const float grab = bump(t, 0.2f, 1.0f);
    p.setEuler("UpperArm.L", {-90 - 20 * grab, 0, -5 + 15 * grab});
    p.setEuler("UpperArm.R", {-90 - 20 * grab, 0, 5 - 15 * grab});
    p.setEuler("LowerArm.L", {-20 - 30 * grab, 0, 0});
    p.setEuler("LowerArm.R", {-20 - 30 * grab, 0, 0});
    p.setEuler("Head", {15 * grab, 0, 0});
}

// Leaning back against a rope held in both hands in front, front foot planted, tugging in rhythm.
void pull(float t, Pose& p) {
    const float tug = 0.5f + 0.5f * wave(t, 1.2f);
    p.setEuler("Hips", {-15 - 8 * tug, 0, 0});
    p.setOffset("Hips", {0, -0.12f, -0.05f - 0.04f * tug});
    // The spine's lean adds to the hips', 25 degrees back in all at rest and 37 at full tug.
    p.setEuler("Spine", {-10 - 4 * tug, 0, 0});
    p.setEuler("Head", {20, 0, 0});
    p.setEuler("UpperArm.L", {-70 - 5 * tug, 0, 8});
    p.setEuler("UpperArm.R", {-70 - 5 * tug, 0, -8});
    p.setEuler("LowerArm.L", {-15 + 10 * tug, 0, 0});
    p.setEuler("LowerArm.R", {-15 + 10 * tug, 0, 0});
    p.setEuler("UpperLeg.L", {-15, 0, 0});
    p.setEuler("LowerLeg.L", {10, 0, 0});
    // The legs inherit the hips' backward turn, which swings them forward. The 25 to 30 degrees
    // here outweigh it, leaving this leg 10 to 7 degrees behind while the left one reaches ahead.
    p.setEuler("UpperLeg.R", {25 + 5 * tug, 0, 0});
    p.setEuler("LowerLeg.R", {40, 0, 0});
}

// The length is in the same unit as the sampler's t. The samplers repeat their periods as plain
// numbers, so a new length for a looping clip needs matching periods.
struct Entry {
    std::string_view name;
    float length;
    bool loop;
    void (*sample)(float, Pose&);
};

// Names must be unique, since the lookup takes the first match. A clip that does not loop must
// last until its motion is complete: the fall in SweepFall ends at 0.65 of 0.9.
constexpr Entry kClips[] = {
    {"Idle", 3.0f, true, idle},
    {"Idle1", 4.0f, true, idleLookAround},
    {"Idle2", 2.0f, true, idleHandsOnHips},
    {"Idle3", 2.5f, true, idleStretch},
    {"Walk", 1.0f, true, walk},
    {"Run", 0.66f, true, run},
    {"Win", 1.0f, true, win},
    {"Victory", 0.8f, true, victory},
    {"Cheer", 1.2f, true, cheer},
    {"Dance", 1.6f, true, dance},
    {"Lose", 1.0f, false, lose},
    {"Jump", 1.0f, false, jump},
    {"Fall", 0.6f, true, fall},
    {"Dead", 0.7f, false, dead},
    {"SweepFall", 0.9f, false, sweepFall},
    {"Attack", 1.0f, false, attack},
    {"Bite", 1.0f, false, bite},
    {"Pull", 1.2f, true, pull},
};

}  // namespace

// The match is exact, including upper and lower case.
Clip figureClip(std::string_view name) {
    for (const Entry& e : kClips)
        if (e.name == name) return Clip(std::string(e.name), e.length, e.loop, e.sample);
    log::error("the figure has no clip '" + std::string(name) + "'; it stands still instead");
    // The substitute keeps the requested name and has no sampler, so the caller still gets a Clip
    // to work with.
    return Clip(std::string(name), 1, true, {});
}

const std::vector<std::string_view>& figureClipNames() {
    // Built once, on the first call, in table order. The views point at string literals, so they
    // stay valid for the whole run.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const Entry& e : kClips) out.push_back(e.name);
        return out;
    }();
    return names;
}

}  // namespace minigames
