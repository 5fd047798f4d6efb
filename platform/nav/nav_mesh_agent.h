#pragma once
// NavMeshAgent: moves its object over the floor of the current NavMeshSurface toward a destination,
// steering around obstacles and other agents. The navigation update (System::animate, after every onUpdate,
// before animation and tweens) writes the object's position each frame, and its rotation when updateRotation
// is set.
//
// - Disabling it takes it off the floor (its object is then free, e.g. for a ragdoll); enabling it puts it
//   back on the floor at the nearest point to where its object is.
// - An object that a script places elsewhere makes the agent warp there (to the nearest floor point).
// - A destination off the floor leads to the nearest point on it.
// - Setting the destination every frame is free: a new path is asked for only when the target moved more
//   than a few centimetres, so speed and progress are kept.
#include "platform/core/component.h"
#include "platform/math/types.h"

namespace engine {

class NavSystem;

class NavMeshAgent final : public Component {
  public:
    float speed = 3.5f;             // top speed, metres per second; 0 halts the agent at once
    float acceleration = 8.0f;      // metres per second², speeding up and braking
    float angularSpeed = 120.0f;    // degrees per second of turning to face the direction of motion
    float stoppingDistance = 0.0f;  // the agent stops this far (along its path) from the destination
    float radius = 0.5f;            // how far other agents keep away
    float height = 2.0f;
    bool updateRotation = true;  // turn the object to face its velocity
    bool isStopped = false;      // brake to a halt and stay; the destination is kept for when it is cleared

    // Asks for a path to `target` (taken to the nearest floor point). False for a non-finite target.
    bool setDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    // Forgets the destination; the agent brakes to a halt.
    void resetPath();
    // Puts the agent at the nearest floor point to `position`. False when there is no floor near it.
    bool warp(Vec3 position);

    // Metres per second, world space.
    Vec3 velocity() const;
    // Replaces the velocity at once: setVelocity(Vec3(0)) stops the agent dead (it then speeds up again
    // toward its destination unless stopped).
    void setVelocity(Vec3 velocity);

    // Distance along the path to the destination; 0 without a destination.
    float remainingDistance() const;
    // True while the agent has a destination it has not reached.
    bool hasPath() const;
    // True while its path is still being worked out.
    bool pathPending() const;
    // True while it stands on a floor (enabled, with a floor built and found near it).
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }

    void onEnable() override;
    void onDisable() override;

  private:
    friend class NavSystem;
    int crowdIndex_ = -1;
    Vec3 destination_{0, 0, 0};
    bool hasDestination_ = false;
    bool targetSent_ = false;  // the current destination has been handed to the crowd
    Vec3 sentTarget_{0, 0, 0};
    Vec3 targetOnFloor_{0, 0, 0};  // where the sent destination lies on the floor
    bool arrived_ = false;
    bool held_ = false;
    bool finalApproach_ = false;        // on the last stretch to the destination
    bool pushedFinalApproach_ = false;  // stopped or at speed 0: the crowd holds it in place
    Vec3 lastWritten_{0, 0, 0};
    bool warnedOffFloor_ = false;
    float pushedSpeed_ = -1, pushedAcceleration_ = -1, pushedRadius_ = -1, pushedHeight_ = -1;
};

}  // namespace engine
