/*
 * Registers a joint with the physics world while it is enabled; enabling also clears the broken
 * mark so it can be tied again.
 */
#include "platform/physics/joint.h"

#include "platform/physics/physics_world.h"

namespace engine {

Joint::~Joint() = default;

bool Joint::isConnected() const {
    return record_ != nullptr;
}

void Joint::onEnable() {
    broken_ = false;
    PhysicsWorld::get().addJoint(*this);
}

void Joint::onDisable() {
    if (PhysicsWorld* world = PhysicsWorld::find()) world->removeJoint(*this);
}

}  // namespace engine
