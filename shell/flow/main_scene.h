#pragma once
// The main scene "0_Main": the progress store (kept alive across loads), the outside-service managers, the
// interface root and the shell controller, made in that order so each finds what it needs at creation.
#include <functional>

namespace engine {
class Scene;
class Transform;
}  // namespace engine

class MainGameController;

// Adds objects of a layer above the shell (the outside-service managers) to the scene being built.
using ServiceObjectsBuilder = std::function<void(engine::Scene&)>;

// Builds the main scene. `addServiceManagers` runs after the progress store and before the interface.
void buildMainScene(engine::Scene& scene, const ServiceObjectsBuilder& addServiceManagers = {});

// The shell's objects as roots of `scene`, in the main scene's order; returns the shell controller. Used by
// the main scene and by the quick-start copy of a mini-game scene.
MainGameController* addShellObjects(engine::Scene& scene, const ServiceObjectsBuilder& addServiceManagers);
