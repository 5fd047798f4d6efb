#pragma once
// The scene "2_Red_Light": red light, green light, built in code.
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace Game2 {

// Builds the field, the doll with its guards and siren, the crowd of runners with their start and
// destination points, the player, the camera, the header, the hold area and the skill wheels.
void buildRedLightScene(engine::Scene& scene);

// What the scene's data must hold for a match to be drawable; empty when it holds. (The builder's own
// values are checked by a test; a scene that fails at run time skips the draws it cannot make, logged.)
struct RedLightSceneCounts {
    int runners = 0;
    int spawnPoints = 0;
    int destinationPoints = 0;
    int guards = 0;
    int wheelOrder = 0;  // entries of the wheel order
    int wheelPieces = 0;
};
RedLightSceneCounts DesignedSceneCounts();
std::vector<std::string> SceneDataProblems(const RedLightSceneCounts& counts);

}  // namespace Game2
