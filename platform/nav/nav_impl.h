#pragma once
// Private to platform/nav: the floor, its query object, the crowd and the agents, as the navigation system
// holds them.
#include <vector>

#include "platform/core/object.h"
#include "platform/math/types.h"
#include "platform/nav/detour.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/nav_system.h"

namespace engine {

struct NavSystem::Impl {
    // Destroyed in reverse: the crowd and the query refer to the mesh.
    nav_detail::NavMeshPtr mesh;
    nav_detail::NavQueryPtr query;
    nav_detail::CrowdPtr crowd;
    dtQueryFilter filter;
    const NavMeshSurface* surface = nullptr;  // whose floor this is (compared, never followed)
    std::vector<NavMeshAgent*> agents;
    std::vector<Ref<NavMeshSurface>> pendingSurfaces;

    Impl();
    ~Impl();
    bool ready() const { return mesh && query && crowd; }
    // Builds the surfaces enabled since the last update.
    void buildPending();
    // Makes `floor` the one every agent walks on; agents join it at the next update.
    void install(NavMeshSurface& owner, nav_detail::NavMeshPtr floor);
    void dropFloor();
    // The nearest floor point to `point` within `maxDistance`.
    bool nearest(Vec3 point, float maxDistance, dtPolyRef& ref, Vec3& out) const;

    bool join(NavMeshAgent& agent, Vec3 at);
    void leave(NavMeshAgent& agent);
    void beforeCrowd(NavMeshAgent& agent);
    void afterCrowd(NavMeshAgent& agent, float dt);
    void requestTarget(NavMeshAgent& agent);
    const dtCrowdAgent* crowdAgent(const NavMeshAgent& agent) const;
    dtCrowdAgent* editableCrowdAgent(const NavMeshAgent& agent);
    // Path length from the agent to the end of its current path (the corridor it follows).
    float pathLength(const NavMeshAgent& agent) const;
};

}  // namespace engine
