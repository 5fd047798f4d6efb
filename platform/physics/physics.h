#pragma once
// The physics module: rigid bodies, colliders and triggers, contact callbacks, layers, ray casts and joints.
// See physics_world.h for the order of a physics step and the rules of contacts.
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
