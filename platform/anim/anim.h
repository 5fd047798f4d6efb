#pragma once
// The animation module: what it offers the game.
//
//   AnimatorController  (controller.h)   a state machine as plain data, built in code, shared by many
//   Animator            (animator.h)     plays a controller on the joints below its object: parameters,
//                                        play-by-name, layers and their weights, state times
//   StateBehaviour      (state_behaviour.h)  game code called when a state is entered, updated and left
//   Clip, Pose          (clip.h, pose.h) procedural poses of named joints over time
//   OneClipAnimation    (one_clip_animation.h)  one clip on an object's own transform (panels zooming)
//   Ragdoll             (ragdoll.h)      a figure's switch between animation and free physics
//
// Everything runs in the animation phase of the frame (after update, delayed calls and sequences; before
// late update), driven by the AnimationSystem (animation_system.h), which is made on first use.
#include "platform/anim/animator.h"
#include "platform/anim/clip.h"
#include "platform/anim/controller.h"
#include "platform/anim/one_clip_animation.h"
#include "platform/anim/pose.h"
#include "platform/anim/ragdoll.h"
#include "platform/anim/state_behaviour.h"
