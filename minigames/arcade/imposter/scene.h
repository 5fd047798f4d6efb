#pragma once
// The scene "17_Imposter": a walled square room furnished with props, the player's figure in the middle and
// the crowd around it, the marks on a figure whose bite comes for the player, the camera that follows the
// player, Imposter's labels and joystick, and the quick start that brings up the shell when the scene is
// opened on its own.
namespace engine {
class Scene;
}

// Where the crowd is placed: between the minimum distance and the radius from the player's start.
struct ImposterPlacement {
    float initRadius;
    float minDistance;
    float arenaHalfSize;  // the floor reaches this far from the middle on each side
};
ImposterPlacement imposterPlacement();

void buildImposterScene(engine::Scene& scene);
