#pragma once
// Builds the scene "15_Dodge_Bullets": the two arena maps with their cannon spots, the cannon and ball pools,
// the player and the wandering figures, the camera with its approach path, the labels, the joystick and the
// controller.
namespace engine {
class Scene;
}

void buildDodgeBulletsScene(engine::Scene& scene);
