#pragma once
// The scene "14_Match_Two": a table with the board of covered pictures in front of the player figure, the
// camera with its three views, Match Two's labels, and the quick start that brings up the shell when the
// scene is opened on its own.
namespace engine {
class Scene;
}

void buildMatchTwoScene(engine::Scene& scene);
