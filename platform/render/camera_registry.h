#pragma once
// The cameras of one engine that are enabled on active objects, in the order they were activated.
// Cameras add and remove themselves (onEnable/onDisable); the renderer and Camera::main() read it.
#include <cstdint>
#include <vector>

#include "platform/core/engine.h"

namespace engine {

class Camera;

class CameraRegistry : public System {
  public:
    // Returns the activation stamp given to the camera (later activations get larger stamps).
    uint64_t add(Camera& camera);
    void remove(Camera& camera);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // The main camera (see camera.h), or null.
    Camera* mainCamera() const;
    // Every registered camera sorted by depth, lowest first; ties in activation order.
    std::vector<Camera*> inDrawOrder() const;

  private:
    std::vector<Camera*> cameras_;
    uint64_t nextStamp_ = 1;
};

}  // namespace engine
