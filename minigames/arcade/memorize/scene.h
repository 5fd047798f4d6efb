#pragma once
// The scene "16_Memorize": three coloured lamps on posts in front of the player figure, the camera with its
// three views, Memorize's labels and marks, and the quick start that brings up the shell when the scene is
// opened on its own.
namespace engine {
class Scene;
}

void buildMemorizeScene(engine::Scene& scene);
