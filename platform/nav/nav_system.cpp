/*
 * Keeps one walkable floor and the crowd of agents on it, and moves the agents once a frame.
 * animate builds waiting surfaces, has beforeCrowd hand over each agent's position, settings and
 * destination, steps the crowd, then lets afterCrowd write the transforms and decide on arrival.
 * Mesh, query and crowd are installed and dropped together, and an agent's crowdIndex_ belongs to
 * the crowd that gave it, with -1 for none. The targetSent_, held_ and pushed values remember what
 * the crowd was last told. Agents are listed by raw pointer, so they have to be removed before
 * they die.
 */
#include "platform/nav/nav_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/nav/nav_impl.h"

namespace engine {
namespace {

constexpr int kMaxAgents = 256;
// Both the limit the crowd is initialised with and the clamp in paramsFor; the two have to agree,
// as the crowd sizes its neighbour grid from it.
constexpr float kMaxAgentRadius = 2.0f;
// Search nodes of one path query. A search that runs out of them ends in a partial path, which
// calculatePath reports as no way.
constexpr int kQueryNodes = 4096;
// A destination that moved less than this since it was last handed over keeps the current path.
constexpr float kRetargetDistance = 0.1f;
// An agent this close (along its path) to the end of a path has arrived.
constexpr float kArrivalDistance = 0.05f;
// How far from the floor an agent or a destination may be and still be taken to it.
constexpr float kSnapDistance = 1000.0f;
constexpr int kMaxPathPoints = 256;

Vec3 toVec(const float* p) {
    return {p[0], p[1], p[2]};
}

// `value` when it is a number of at least `lowest`; a NaN or a too small value gives `lowest`.
float atLeast(float value, float lowest) {
    // Infinity also falls back to `lowest`, not to a large value.
    return value >= lowest && std::isfinite(value) ? value : lowest;
}

// Turns the component's settings into values the crowd can work with. A radius of 3 is cut to 2, a
// NaN radius becomes 0.01, and the ranges follow the clamped radius: 0.5 gives a collision range
// of 6 and a path optimisation range of 15.
dtCrowdAgentParams paramsFor(const NavMeshAgent& agent, bool finalApproach) {
    dtCrowdAgentParams p{};
    p.radius = std::min(atLeast(agent.radius, 0.01f), kMaxAgentRadius);
    p.height = atLeast(agent.height, 0.01f);
    p.maxAcceleration = atLeast(agent.acceleration, 0.0f);
    p.maxSpeed = atLeast(agent.speed, 0.01f);  // a halted agent is held by a zero velocity request instead
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    // Steering clear of walls would keep it from a destination at the floor's edge: the last stretch goes
    // straight in (pushing through other agents is still prevented).
    if (!finalApproach) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    // Slot 0 of the avoidance settings and of the filters is the one that install() fills in, so
    // both types have to stay 0.
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

}  // namespace

NavSystem::Impl::Impl() {
    filter.setIncludeFlags(nav_detail::kWalkFlag);
}

NavSystem::Impl::~Impl() {
    dropFloor();
}

// Gives each waiting surface one try: it leaves the list before its build, so a failed build is
// not repeated every frame. The list is moved out first, so a surface added during a build cannot
// disturb the loop. Surfaces that died, were disabled or were already built by hand are passed
// over.
void NavSystem::Impl::buildPending() {
    if (pendingSurfaces.empty()) return;
    auto pending = std::move(pendingSurfaces);
    pendingSurfaces.clear();
    for (const Ref<NavMeshSurface>& ref : pending)
        if (NavMeshSurface* s = ref.get(); s && s->buildOnEnable && s->isActiveAndEnabled() && !s->isBuilt())
            s->build();
}

// The agents stay listed and only lose their place in the crowd; with the index at -1, beforeCrowd
// joins them to the next floor and sends their destinations again.
void NavSystem::Impl::dropFloor() {
    for (NavMeshAgent* agent : agents) {
        agent->crowdIndex_ = -1;
        agent->targetSent_ = false;
        agent->held_ = false;
    }
    // The crowd and the query hold plain pointers to the mesh, so they go before it.
    crowd.reset();
    query.reset();
    mesh.reset();
    surface = nullptr;
}

// Takes ownership of `floor`. The members are set only after every step has worked, so there is
// never a crowd without its mesh; on failure the locals free themselves. Agents are not joined
// here but in their next beforeCrowd.
void NavSystem::Impl::install(NavMeshSurface& owner, nav_detail::NavMeshPtr floor) {
    dropFloor();
    nav_detail::NavQueryPtr newQuery(dtAllocNavMeshQuery());
    nav_detail::CrowdPtr newCrowd(dtAllocCrowd());
    if (!newQuery || dtStatusFailed(newQuery->init(floor.get(), kQueryNodes)) || !newCrowd ||
        !newCrowd->init(kMaxAgents, kMaxAgentRadius, floor.get())) {
        log::error("nav: the floor of '" + owner.name() + "' could not be put to use");
        return;
    }
    // Starts from the library's preset so that the values not named here keep their defaults. A
    // finer sampling pattern costs time for each agent that avoids others.
    dtObstacleAvoidanceParams avoidance = *newCrowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 7;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 3;
    newCrowd->setObstacleAvoidanceParams(0, &avoidance);
    newCrowd->getEditableFilter(0)->setIncludeFlags(nav_detail::kWalkFlag);
    // Moving the pointer leaves the mesh at the same address, so the query and crowd initialised
    // with it above stay valid.
    mesh = std::move(floor);
    query = std::move(newQuery);
    crowd = std::move(newCrowd);
    surface = &owner;
}

// Searches growing boxes around `point`: half widths of 0.5, 2, 8 and so on, cut to maxDistance.
// With a limit of 1 the second box is already the last. `ref` and `out` mean something only when
// it returns true.
bool NavSystem::Impl::nearest(Vec3 point, float maxDistance, dtPolyRef& ref, Vec3& out) const {
    ref = 0;
    // One sum tests all three coordinates, since a NaN or infinity in any of them makes it
    // non-finite.
    if (!query || !std::isfinite(point.x + point.y + point.z)) return false;
    // Small boxes first: the common case is a point on or just above the floor.
    for (float half = 0.5f;; half *= 4.0f) {
        const float extents[3] = {std::min(half, maxDistance), std::min(half * 2.0f, maxDistance),
                                  std::min(half, maxDistance)};
        float found[3];
        // The library reports success even when the box holds no polygon; a zero `ref` is what
        // tells that case.
        if (dtStatusSucceed(query->findNearestPoly(&point.x, extents, &filter, &ref, found)) && ref) {
            out = toVec(found);
            // A box reaches further at its corners than along its axes, so the true distance is
            // tested as well.
            return glm::distance(out, point) <= maxDistance;
        }
        if (half >= maxDistance) return false;
    }
}

const dtCrowdAgent* NavSystem::Impl::crowdAgent(const NavMeshAgent& agent) const {
    if (!crowd || agent.crowdIndex_ < 0) return nullptr;
    return crowd->getAgent(agent.crowdIndex_);
}

dtCrowdAgent* NavSystem::Impl::editableCrowdAgent(const NavMeshAgent& agent) {
    if (!crowd || agent.crowdIndex_ < 0) return nullptr;
    return crowd->getEditableAgent(agent.crowdIndex_);
}

// Puts the agent into the crowd at the floor point nearest to `at` and moves its object there. It
// needs an installed floor. On failure the index stays -1, so beforeCrowd tries again every frame,
// and warnedOffFloor_ keeps that to one log line until a join succeeds.
bool NavSystem::Impl::join(NavMeshAgent& agent, Vec3 at) {
    dtPolyRef ref = 0;
    Vec3 onFloor;
    if (!nearest(at, kSnapDistance, ref, onFloor)) {
        if (!agent.warnedOffFloor_)
            log::warn("nav: agent '" + agent.name() + "' is nowhere near the floor; it stays where it is");
        agent.warnedOffFloor_ = true;
        return false;
    }
    const dtCrowdAgentParams params = paramsFor(agent, false);
    const int index = crowd->addAgent(&onFloor.x, &params);
    if (index < 0) {
        if (!agent.warnedOffFloor_)
            log::warn("nav: the crowd is full (" + std::to_string(kMaxAgents) + " agents); '" + agent.name() +
                      "' stays where it is");
        agent.warnedOffFloor_ = true;
        return false;
    }
    agent.warnedOffFloor_ = false;
    agent.crowdIndex_ = index;
    agent.targetSent_ = false;
    agent.held_ = false;
    // These are the settings just passed to addAgent; recording them spares beforeCrowd an update
    // that changes nothing.
    agent.pushedSpeed_ = agent.speed;
    agent.pushedAcceleration_ = agent.acceleration;
    agent.pushedRadius_ = agent.radius;
    agent.pushedHeight_ = agent.height;
    agent.finalApproach_ = false;
    agent.pushedFinalApproach_ = false;
    agent.transform()->setPosition(onFloor);
    // Read back from the transform rather than copied from onFloor, so a rounding difference in
    // the transform is not taken for a move by a script.
    agent.lastWritten_ = agent.transform()->position();
    return true;
}

// Can be called for an agent that never joined or when there is no crowd; then it only resets the
// state.
void NavSystem::Impl::leave(NavMeshAgent& agent) {
    if (crowd && agent.crowdIndex_ >= 0) crowd->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    agent.targetSent_ = false;
    agent.held_ = false;
}

void NavSystem::Impl::requestTarget(NavMeshAgent& agent) {
    dtPolyRef ref = 0;
    Vec3 onFloor;
    agent.targetSent_ = true;  // asked once per move of the destination, found or not
    agent.sentTarget_ = agent.destination_;
    agent.arrived_ = false;
    if (!nearest(agent.destination_, kSnapDistance, ref, onFloor)) {
        log::warn("nav: agent '" + agent.name() + "' was sent nowhere near the floor; it stays");
        // Drops the former target too, or the agent would go on walking to the previous
        // destination.
        crowd->resetMoveTarget(agent.crowdIndex_);
        agent.arrived_ = true;
        agent.targetOnFloor_ = agent.transform()->position();
        return;
    }
    agent.targetOnFloor_ = onFloor;
    crowd->requestMoveTarget(agent.crowdIndex_, ref, &onFloor.x);
}

// Brings the crowd up to date with what scripts did to the agent since the last frame. The order
// matters: the agent must have a valid index before its settings, halt or destination can be sent.
void NavSystem::Impl::beforeCrowd(NavMeshAgent& agent) {
    const Vec3 position = agent.transform()->position();
    if (agent.crowdIndex_ < 0) {
        if (!join(agent, position)) return;
    } else if (glm::distance(position, agent.lastWritten_) > 1e-4f) {
        // A script put the object somewhere else: the agent goes there.
        leave(agent);
        if (!join(agent, position)) return;
    }
    // Settings go out only when one differs from what the crowd has. finalApproach_ was decided by
    // afterCrowd in the previous frame, so it takes effect one step later.
    if (agent.speed != agent.pushedSpeed_ || agent.acceleration != agent.pushedAcceleration_ ||
        agent.radius != agent.pushedRadius_ || agent.height != agent.pushedHeight_ ||
        agent.finalApproach_ != agent.pushedFinalApproach_) {
        const dtCrowdAgentParams params = paramsFor(agent, agent.finalApproach_);
        crowd->updateAgentParameters(agent.crowdIndex_, &params);
        agent.pushedSpeed_ = agent.speed;
        agent.pushedAcceleration_ = agent.acceleration;
        agent.pushedRadius_ = agent.radius;
        agent.pushedHeight_ = agent.height;
        agent.pushedFinalApproach_ = agent.finalApproach_;
    }

    // Written as a negation so that a NaN speed halts the agent as well.
    if (agent.isStopped || !(agent.speed > 0)) {
        if (!agent.held_) {
            const float zero[3] = {0, 0, 0};
            // A velocity request replaces the move target in the crowd, which is why targetSent_
            // is cleared with it.
            crowd->requestMoveVelocity(agent.crowdIndex_, zero);
            agent.held_ = true;
            agent.targetSent_ = false;  // asked again when released
        }
        // A stopped agent with a positive speed brakes at its acceleration. With no speed it must
        // stand at once, so its current, planned and desired velocities are cleared each frame.
        if (!(agent.speed > 0)) {
            dtCrowdAgent* ag = editableCrowdAgent(agent);
            dtVset(ag->vel, 0, 0, 0);
            dtVset(ag->nvel, 0, 0, 0);
            dtVset(ag->dvel, 0, 0, 0);
        }
        return;
    }
    agent.held_ = false;
    // The distance is measured from the destination last sent, not from last frame's, so slow
    // drift adds up: at 0.03 a frame, the fourth frame reaches 0.12 and asks for a new path.
    if (agent.hasDestination_ &&
        (!agent.targetSent_ || glm::distance(agent.destination_, agent.sentTarget_) > kRetargetDistance))
        requestTarget(agent);
}

void NavSystem::Impl::afterCrowd(NavMeshAgent& agent, float dt) {
    const dtCrowdAgent* ag = crowdAgent(agent);
    if (!ag) return;
    Transform* t = agent.transform();
    // Writing the transform and lastWritten_ together is what lets beforeCrowd recognise a move
    // made by someone else.
    t->setPosition(toVec(ag->npos));
    agent.lastWritten_ = t->position();

    agent.finalApproach_ = false;
    // The crowd keeps only the next few corners. Unless the last of them carries the end flag, the
    // path goes on beyond them and the sum below would be too short to judge arrival by.
    if (agent.hasDestination_ && agent.targetSent_ && !agent.arrived_ && !agent.held_ &&
        ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->ncorners > 0 &&
        (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
        float remaining = 0;
        Vec3 from = toVec(ag->npos);
        for (int i = 0; i < ag->ncorners; ++i) {
            const Vec3 corner = toVec(&ag->cornerVerts[i * 3]);
            remaining += glm::distance(from, corner);
            from = corner;
        }
        // Arrived: within the stopping distance, or within its own radius of the end and no longer making way
        // (pressed by a crowd, or steering clear of the floor's edge the destination lies on).
        const float wanted = glm::length(toVec(ag->nvel));
        // With a radius of 0.5 and a speed of 3.5, an agent 0.4 from the end has arrived once its
        // planned speed is under 0.35; at 0.8 it is still on its way, but on the final approach.
        if (remaining <= std::max(agent.stoppingDistance, kArrivalDistance) ||
            (remaining <= agent.radius && wanted < 0.1f * agent.speed)) {
            crowd->resetMoveTarget(agent.crowdIndex_);  // brakes to a halt from here
            agent.arrived_ = true;
        } else {
            agent.finalApproach_ = remaining <= agent.radius * 2.0f;
        }
    }

    // Dropping the vertical part keeps the agent upright on slopes. Below a speed of 0.05 the
    // direction is too unsteady to turn to, so the rotation is left alone.
    Vec3 heading = toVec(ag->vel);
    heading.y = 0;
    if (agent.updateRotation && dt > 0 && glm::length(heading) > 0.05f)
        t->setRotation(
            rotateTowards(t->rotation(), lookRotation(heading), atLeast(agent.angularSpeed, 0) * dt));
}

// Measures the path from the agent to its target along the floor, or gives -1 while there is no
// valid one. A path with more than kMaxPathPoints corners is measured up to the last that fits.
float NavSystem::Impl::pathLength(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = crowdAgent(agent);
    if (!ag || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return -1;
    float points[kMaxPathPoints * 3];
    int count = 0;
    const dtStatus status =
        query->findStraightPath(ag->npos, ag->targetPos, ag->corridor.getPath(), ag->corridor.getPathCount(),
                                points, nullptr, nullptr, &count, kMaxPathPoints);
    if (dtStatusFailed(status) || count == 0) return -1;
    float length = 0;
    Vec3 from = toVec(ag->npos);
    for (int i = 0; i < count; ++i) {
        const Vec3 p = toVec(&points[i * 3]);
        length += glm::distance(from, p);
        from = p;
    }
    return length;
}

// ---- NavSystem -------------------------------------------------------------------------------------

NavSystem::NavSystem() : impl_(std::make_unique<Impl>()) {}

NavSystem::~NavSystem() = default;

NavSystem& NavSystem::get() {
    return Engine::current().ensureSystem<NavSystem>();
}

NavSystem* NavSystem::find() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->system<NavSystem>() : nullptr;
}

// All agents hand over their state before the single crowd step, because they steer around each
// other in it. A dt of 0 skips the step, yet joins and moves by scripts still take effect. The
// agent list must not change during these loops.
void NavSystem::animate(float dt) {
    impl_->buildPending();
    if (!impl_->ready()) return;
    for (NavMeshAgent* agent : impl_->agents) impl_->beforeCrowd(*agent);
    if (dt > 0) impl_->crowd->update(dt, nullptr);
    for (NavMeshAgent* agent : impl_->agents) impl_->afterCrowd(*agent, dt);
}

void NavSystem::shutdown() {
    impl_->dropFloor();
}

bool NavSystem::hasNavMesh() {
    impl_->buildPending();
    return impl_->ready();
}

bool NavSystem::samplePosition(Vec3 point, float maxDistance, Vec3& out) {
    if (!hasNavMesh()) return false;
    dtPolyRef ref = 0;
    // A negative distance counts as 0, which leaves one search at the point itself.
    return impl_->nearest(point, std::max(maxDistance, 0.0f), ref, out);
}

bool NavSystem::calculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) {
    corners.clear();
    if (!hasNavMesh()) return false;
    dtPolyRef startRef = 0, endRef = 0;
    Vec3 start, end;
    if (!impl_->nearest(from, kSnapDistance, startRef, start) ||
        !impl_->nearest(to, kSnapDistance, endRef, end))
        return false;
    dtPolyRef polys[kMaxPathPoints];
    int polyCount = 0;
    // The library also succeeds with a path that stops short, so the last polygon has to be the
    // wanted one. A way through more than kMaxPathPoints polygons fails this test too.
    if (dtStatusFailed(impl_->query->findPath(startRef, endRef, &start.x, &end.x, &impl_->filter, polys,
                                              &polyCount, kMaxPathPoints)) ||
        polyCount == 0 || polys[polyCount - 1] != endRef)
        return false;  // no way there (a partial path ends elsewhere)
    float points[kMaxPathPoints * 3];
    int count = 0;
    if (dtStatusFailed(impl_->query->findStraightPath(&start.x, &end.x, polys, polyCount, points, nullptr,
                                                      nullptr, &count, kMaxPathPoints)))
        return false;
    for (int i = 0; i < count; ++i) corners.push_back(toVec(&points[i * 3]));
    return !corners.empty();
}

void NavSystem::addSurface(NavMeshSurface& surface) {
    if (surface.buildOnEnable) impl_->pendingSurfaces.emplace_back(&surface);
}

// Only the surface whose floor is in use takes the floor with it; an earlier surface's floor does
// not come back.
void NavSystem::removeSurface(NavMeshSurface& surface) {
    std::erase_if(impl_->pendingSurfaces, [&](const Ref<NavMeshSurface>& r) { return r.get() == &surface; });
    if (impl_->surface == &surface) impl_->dropFloor();
}

void NavSystem::addAgent(NavMeshAgent& agent) {
    // An agent listed twice would be handled twice in every frame.
    if (std::find(impl_->agents.begin(), impl_->agents.end(), &agent) != impl_->agents.end()) return;
    impl_->agents.push_back(&agent);
    // On a floor that exists, it stands on it at once.
    if (impl_->ready()) impl_->join(agent, agent.transform()->position());
}

void NavSystem::removeAgent(NavMeshAgent& agent) {
    // Gives the crowd slot back before the agent is forgotten, so that another agent can have it.
    impl_->leave(agent);
    std::erase(impl_->agents, &agent);
}

}  // namespace engine
