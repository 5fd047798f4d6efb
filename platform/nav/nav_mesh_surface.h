#pragma once
// NavMeshSurface: the floor that navigation agents walk on, built once from walkable shapes minus obstacles.
//
// Shapes come from two places:
//   - boxes and planes given to the surface (world space): addWalkableBox / addWalkablePlane /
//     addObstacleBox;
//   - every active object of the surface's scene that carries a NavMeshModifier: its BoxCollider (or, with
//     none, a unit box carried by its transform, like a box mesh) is walkable or an obstacle as marked.
// Walkable shapes give the tops of their boxes (and anything else flat enough to stand on); an obstacle cuts
// its footprint out of the floor, widened by the agent radius so agents keep clear of it.
//
// The build runs on first use: in the first navigation update after the surface is enabled (the scene's
// objects all exist by then), or when an agent or a query needs the floor, or when build() is called.
// The most recently built surface is the floor every agent walks on.
#include <vector>

#include "platform/core/component.h"
#include "platform/math/types.h"

namespace engine {

enum class NavArea { Walkable, Obstacle };

// Marks its object for the navigation build (see NavMeshSurface).
class NavMeshModifier final : public Component {
  public:
    NavArea area = NavArea::Walkable;
};

class NavMeshSurface final : public Component {
  public:
    // The agents the floor is made for: they keep agentRadius from walls and obstacles, need agentHeight of
    // head room, step up agentMaxClimb and walk up slopes of at most agentMaxSlope degrees.
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    // Size of the build's grid cells; 0 picks a third of the agent radius.
    float cellSize = 0.0f;
    // Build when enabled (on the next navigation update); else only when build() is called.
    bool buildOnEnable = true;

    struct Box {
        Vec3 center{0, 0, 0};
        Vec3 size{1, 1, 1};
        Quat rotation{1, 0, 0, 0};
    };

    void addWalkableBox(Vec3 center, Vec3 size, Quat rotation = Quat(1, 0, 0, 0));
    // A flat rectangle of size.x by size.y on its local x and z axes, facing its local +y.
    void addWalkablePlane(Vec3 center, Vec2 size, Quat rotation = Quat(1, 0, 0, 0));
    void addObstacleBox(Vec3 center, Vec3 size, Quat rotation = Quat(1, 0, 0, 0));
    void clearShapes();

    // Builds the floor now and makes it the one agents walk on. False (with a log line) when nothing
    // walkable was found or the build failed; the previous floor then stays.
    bool build();
    bool isBuilt() const { return built_; }
    // Polygons of the last successful build.
    int polygonCount() const { return polygonCount_; }

    const std::vector<Box>& walkableBoxes() const { return walkableBoxes_; }
    const std::vector<Box>& obstacleBoxes() const { return obstacleBoxes_; }

    void onEnable() override;
    void onDisable() override;

  private:
    struct Plane {
        Vec3 center;
        Vec2 size;
        Quat rotation;
    };
    std::vector<Box> walkableBoxes_;
    std::vector<Plane> walkablePlanes_;
    std::vector<Box> obstacleBoxes_;
    bool built_ = false;
    int polygonCount_ = 0;
};

}  // namespace engine
