#pragma once
// Builds the floor-topic scene ("1_Floor_Topic"): the floor of picture cells over the void, the topic
// board, the player and the bots, the camera high behind the player, the level's interface and sounds.
namespace engine {
class Scene;
}

void buildFloorTopicScene(engine::Scene& scene);
