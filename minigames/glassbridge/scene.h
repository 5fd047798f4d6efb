#pragma once
// The scene "10_Glass_Bridge": the start platform, the bridge of glass pairs over a deep drop, the goal
// platform with its finish and guards, the player and the bots, the camera rig, the drone and the teleport
// effects, the canvas and the skill wheels, and the quick start that brings up the shell when the scene is
// opened on its own.
namespace engine {
class Scene;
}

void buildGlassBridgeScene(engine::Scene& scene);
