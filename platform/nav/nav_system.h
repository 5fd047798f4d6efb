#pragma once
// NavSystem: the floor (navigation mesh) of one engine and the crowd of agents that walk on it. Made on
// first use by any navigation component.
//
// It runs in the animation phase of each frame (System::animate, system_order::kNavigation: after every
// onUpdate and the delayed calls, before animation state machines and tweens), so destinations set in
// onUpdate take effect in the same frame and onLateUpdate sees the moved agents. Agents move by the scaled
// frame time: they stand still while the game is paused by a time scale of 0.
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {

class NavMeshAgent;
class NavMeshSurface;

class NavSystem final : public System {
  public:
    NavSystem();
    ~NavSystem() override;

    static NavSystem& get();
    static NavSystem* find();

    int order() const override { return system_order::kNavigation; }
    void animate(float dt) override;
    void shutdown() override;

    // True when a floor exists (a surface waiting to be built is built first).
    bool hasNavMesh();
    // The nearest floor point within `maxDistance` of `point`.
    bool samplePosition(Vec3 point, float maxDistance, Vec3& out);
    // The corners of the shortest floor path from `from` to `to` (both taken to the nearest floor point),
    // start and end included. False when there is no floor or no way.
    bool calculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners);

    // Called by the components.
    void addSurface(NavMeshSurface& surface);
    void removeSurface(NavMeshSurface& surface);
    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);

    struct Impl;
    Impl& impl() { return *impl_; }

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
