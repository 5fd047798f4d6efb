#pragma once
// Trail leaves a ribbon behind a moving object: the positions of the last `time` seconds of game time,
// one point each time the object has moved at least `minVertexDistance`, drawn as a strip that turns to
// face the camera, `startWidth` wide at the object and `endWidth` at the tail, coloured from `color` to
// `endColor`. Alpha-blended and unlit.
#include <deque>
#include <memory>

#include "platform/core/component.h"
#include "platform/render/mesh.h"

namespace engine {

class Trail : public Component {
  public:
    struct Point {
        Vec3 position;
        double time = 0;  // game time when it was left
    };

    float time = 0.5f;  // seconds a point stays
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    Color color = Color::white();
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    bool emitting = true;  // false: leaves no new points (the old ones still fade)

    // Removes every point (e.g. after a jump that should leave no streak).
    void clear() { points_.clear(); }
    const std::deque<Point>& points() const { return points_; }

    // Adds the object's position at game time `now` when it has moved enough, and drops points older than
    // `time` (the render system calls it each frame after the late update).
    void sample(double now);
    // The ribbon in world space, turned toward a camera at `cameraPosition`; null when fewer than two points.
    std::shared_ptr<const Mesh> buildMesh(Vec3 cameraPosition, double now);

    void onEnable() override;
    void onDisable() override;

  private:
    std::deque<Point> points_;
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
