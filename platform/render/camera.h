#pragma once
// A perspective camera on an object: it looks along the object's +z with +y up.
//
// The main camera is the enabled camera on an active object tagged "MainCamera" with the highest depth;
// on a tie, the one activated last. So a mini-game scene loaded beside the main scene takes over with a
// camera of higher depth, and gives it back when unloaded.
//
// Screen points are pixels with the origin at the bottom-left of the screen; z of a world-to-screen point is
// the distance in front of the camera along its forward axis.
#include "platform/core/behaviour.h"
#include "platform/math/ray.h"
#include "platform/math/types.h"

namespace engine {

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;
    Color clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool clearsColor = true;  // false: draws over the cameras below it
    // A camera that clears colour paints a sky: `clearColor` a little above the horizon, paler toward the
    // horizon and deeper overhead. Off: the flat clear colour.
    bool skyGradient = true;
    // Haze over the distance, in the horizon's colour: none nearer than `fogStart` metres, `fogDensity` at
    // `fogEnd` and beyond (0: no haze).
    float fogStart = 60.0f;
    float fogEnd = 240.0f;
    float fogDensity = 0.5f;

    static Camera* main();

    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;  // z: distance in front of the camera
    Ray screenPointToRay(Vec2 screen) const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    float aspect() const;

    void onEnable() override;
    void onDisable() override;

    uint64_t activationStamp() const { return stamp_; }

  private:
    uint64_t stamp_ = 0;
};

}  // namespace engine
