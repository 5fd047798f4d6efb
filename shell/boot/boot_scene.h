#pragma once
// The boot scene "Boot" (build index 0): the splash picture, then the loading bar of the main scene.
namespace engine {
class Scene;
}

void buildBootScene(engine::Scene& scene);
