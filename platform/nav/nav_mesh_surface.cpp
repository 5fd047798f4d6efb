/*
 * Gathers boxes and planes into one geometry and has a navigation floor built from it. The shapes
 * come from two sources: those added by calls, which stay stored until clearShapes, and scene
 * objects carrying an enabled NavMeshModifier, which are read afresh on each build. Adding or
 * clearing shapes does not touch an existing floor; build must run again. Enabling and disabling
 * register the surface with the navigation system and remove it.
 */
#include "platform/nav/nav_mesh_surface.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_impl.h"
#include "platform/nav/navmesh_builder.h"
#include "platform/physics/collider.h"

namespace engine {
namespace {

bool finite(Vec3 v) {
    return std::isfinite(v.x + v.y + v.z);
}

// The box a marked object stands for: its box collider, or else a unit box carried by its transform.
NavMeshSurface::Box boxOf(const GameObject& object) {
    const Transform* t = object.transform();
    NavMeshSurface::Box box;
    box.rotation = t->rotation();
    // A mirrored object has negative scale; the box needs plain lengths, so -2 counts as 2.
    const Vec3 scale = glm::abs(t->lossyScale());
    if (const BoxCollider* collider = object.getComponent<BoxCollider>()) {
        // The collider's centre is local, so it goes through the full transform, while its size
        // takes only the scale: size 2 at scale 3 gives 6.
        box.center = t->transformPoint(collider->center());
        box.size = glm::abs(collider->size()) * scale;
    } else {
        box.center = t->position();
        box.size = scale;
    }
    return box;
}

}  // namespace

void NavMeshSurface::addWalkableBox(Vec3 center, Vec3 size, Quat rotation) {
    walkableBoxes_.push_back({center, size, rotation});
}

void NavMeshSurface::addWalkablePlane(Vec3 center, Vec2 size, Quat rotation) {
    walkablePlanes_.push_back({center, size, rotation});
}

void NavMeshSurface::addObstacleBox(Vec3 center, Vec3 size, Quat rotation) {
    obstacleBoxes_.push_back({center, size, rotation});
}

void NavMeshSurface::clearShapes() {
    walkableBoxes_.clear();
    walkablePlanes_.clear();
    obstacleBoxes_.clear();
}

bool NavMeshSurface::build() {
    nav_detail::NavGeometry geometry;
    int skipped = 0;
    auto addBox = [&](const Box& b, bool walkable) {
        if (!finite(b.center) || !finite(b.size)) {
            ++skipped;
            return;
        }
        // Shapes hold full sizes but the geometry takes half extents, so a width of 4 is passed as
        // 2.
        const Quat rotation = glm::normalize(b.rotation);
        if (walkable)
            geometry.addBox(b.center, glm::abs(b.size) * 0.5f, rotation);
        else
            geometry.addObstacle(b.center, glm::abs(b.size) * 0.5f, rotation);
    };
    for (const Box& b : walkableBoxes_) addBox(b, true);
    for (const Box& b : obstacleBoxes_) addBox(b, false);
    for (const Plane& p : walkablePlanes_) {
        if (!finite(p.center) || !std::isfinite(p.size.x + p.size.y)) {
            ++skipped;
            continue;
        }
        geometry.addPlane(p.center, glm::abs(p.size) * 0.5f, glm::normalize(p.rotation));
    }
    // Without a scene only the stored shapes are used.
    if (Scene* scene = gameObject()->scene()) {
        for (GameObject* root : scene->rootObjects()) {
            root->visit(false, [&](const GameObject& g) {
                // Each enabled modifier adds the box once, and an area other than Walkable makes
                // it an obstacle.
                for (const NavMeshModifier* m : g.getComponents<NavMeshModifier>())
                    if (m->enabled()) addBox(boxOf(g), m->area == NavArea::Walkable);
                return true;
            });
        }
    }
    if (skipped > 0)
        log::warn("nav: surface '" + name() + "' skipped " + std::to_string(skipped) +
                  " shapes with no finite size");

    nav_detail::NavBuildSettings settings;
    settings.agentRadius = agentRadius;
    settings.agentHeight = agentHeight;
    settings.agentMaxClimb = agentMaxClimb;
    settings.agentMaxSlope = agentMaxSlope;
    settings.cellSize = cellSize;
    nav_detail::NavBuildResult result = nav_detail::buildNavMesh(geometry, settings);
    // Returning before install leaves the floor in use, built_ and polygonCount_ as they were.
    if (!result.mesh) {
        log::warn("nav: the floor of '" + name() + "' was not built: " + result.error);
        return false;
    }
    NavSystem::Impl& nav = NavSystem::get().impl();
    nav.install(*this, std::move(result.mesh));
    // The surface counts as built only once the mesh, its query and the crowd all exist.
    if (!nav.ready()) return false;
    built_ = true;
    polygonCount_ = result.polygonCount;
    return true;
}

void NavMeshSurface::onEnable() {
    NavSystem::get().addSurface(*this);
}

void NavMeshSurface::onDisable() {
    // The stored shapes are kept, so a later build can use them again.
    built_ = false;
    if (NavSystem* nav = NavSystem::find()) nav->removeSurface(*this);
}

}  // namespace engine
