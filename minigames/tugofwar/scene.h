#pragma once
// The scene "13_Tug_Of_War": two platforms with a drop between them, the rope with both teams on it, the
// lever and the explosions of the endings, the camera and its poses, the power bar, the clock and the
// tutorial hint, and the quick start that brings up the shell when the scene is opened on its own.
namespace engine {
class Scene;
}

void buildTugOfWarScene(engine::Scene& scene);
