#pragma once
// Private to platform/nav: turns walkable triangles and obstacle footprints into a navigation mesh.
#include <string>
#include <vector>

#include "platform/math/types.h"
#include "platform/nav/detour.h"

namespace engine::nav_detail {

struct NavGeometry {
    std::vector<Vec3> vertices;  // world space
    std::vector<int> triangles;  // three indices each; the front faces +y for a floor
    struct Obstacle {
        std::vector<Vec2> footprint;  // convex, on the xz plane
        float minY = 0, maxY = 0;
    };
    std::vector<Obstacle> obstacles;

    void addBox(Vec3 center, Vec3 halfSize, Quat rotation);
    void addPlane(Vec3 center, Vec2 halfSize, Quat rotation);
    void addObstacle(Vec3 center, Vec3 halfSize, Quat rotation);
};

struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    float cellSize = 0.0f;  // 0: a third of the radius
};

struct NavBuildResult {
    NavMeshPtr mesh;
    int polygonCount = 0;
    std::string error;  // why there is no mesh
};

NavBuildResult buildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings);

}  // namespace engine::nav_detail
