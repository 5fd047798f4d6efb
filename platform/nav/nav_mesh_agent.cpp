/*
 * Script-facing side of an agent: it records what is wanted in the agent's own fields and reads
 * progress back from the crowd. setDestination only stores the target, while warp, resetPath and
 * setVelocity act on the crowd at once. Calls that need the crowd go through navOf and fall back
 * to a plain answer when the agent is off the floor.
 */
#include "platform/nav/nav_mesh_agent.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/nav/nav_impl.h"

namespace engine {
namespace {

NavSystem::Impl* navOf(const NavMeshAgent& agent) {
    if (!agent.isOnNavMesh()) return nullptr;
    NavSystem* nav = NavSystem::find();
    return nav ? &nav->impl() : nullptr;
}

}  // namespace

bool NavMeshAgent::setDestination(Vec3 target) {
    // One non-finite component makes the whole sum non-finite, even infinity plus minus infinity,
    // which is NaN.
    if (!std::isfinite(target.x + target.y + target.z)) return false;
    destination_ = target;
    // When a destination is being replaced the flag stays set, so remainingDistance goes on using
    // the path already handed over.
    if (!hasDestination_) targetSent_ = false;
    hasDestination_ = true;
    return true;
}

void NavMeshAgent::resetPath() {
    hasDestination_ = false;
    targetSent_ = false;
    arrived_ = false;
    if (NavSystem::Impl* nav = navOf(*this)) nav->crowd->resetMoveTarget(crowdIndex_);
}

bool NavMeshAgent::warp(Vec3 position) {
    NavSystem* nav = NavSystem::find();
    if (!nav || !isActiveAndEnabled()) return false;
    NavSystem::Impl& impl = nav->impl();
    // Leaves its old place first, so a failed join ends with the agent off the floor.
    impl.leave(*this);
    if (!impl.ready() || !impl.join(*this, position)) {
        transform()->setPosition(position);  // joins the floor at the next update, if there is one then
        return false;
    }
    return true;
}

Vec3 NavMeshAgent::velocity() const {
    NavSystem::Impl* nav = navOf(*this);
    const dtCrowdAgent* ag = nav ? nav->crowdAgent(*this) : nullptr;
    return ag ? Vec3(ag->vel[0], ag->vel[1], ag->vel[2]) : Vec3(0);
}

void NavMeshAgent::setVelocity(Vec3 velocity) {
    NavSystem::Impl* nav = navOf(*this);
    dtCrowdAgent* ag = nav ? nav->editableCrowdAgent(*this) : nullptr;
    if (!ag || !std::isfinite(velocity.x + velocity.y + velocity.z)) return;
    // The crowd eases vel toward nvel, so both get the same value.
    dtVset(ag->vel, velocity.x, velocity.y, velocity.z);
    dtVset(ag->nvel, velocity.x, velocity.y, velocity.z);
}

float NavMeshAgent::remainingDistance() const {
    if (!hasDestination_) return 0;
    const Vec3 here = transform()->position();
    // Straight-line distance serves before the target is sent and after arrival; in between the
    // path length counts, with a negative value meaning there is none.
    if (arrived_ || !targetSent_) return glm::distance(here, targetSent_ ? targetOnFloor_ : destination_);
    NavSystem::Impl* nav = navOf(*this);
    const float length = nav ? nav->pathLength(*this) : -1;
    return length >= 0 ? length : glm::distance(here, targetOnFloor_);
}

bool NavMeshAgent::hasPath() const {
    return hasDestination_ && !arrived_ && isOnNavMesh();
}

bool NavMeshAgent::pathPending() const {
    if (!hasDestination_ || arrived_ || !isOnNavMesh()) return false;
    if (!targetSent_) return true;
    NavSystem::Impl* nav = navOf(*this);
    const dtCrowdAgent* ag = nav ? nav->crowdAgent(*this) : nullptr;
    return ag && (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                  ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                  ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

void NavMeshAgent::onEnable() {
    NavSystem::get().addAgent(*this);
}

void NavMeshAgent::onDisable() {
    if (NavSystem* nav = NavSystem::find()) nav->removeAgent(*this);
}

}  // namespace engine
