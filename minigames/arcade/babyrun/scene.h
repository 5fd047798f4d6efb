#pragma once
// The scene "18_Baby_Run": a long track with three lanes, the carrier that takes the runner, the camera and
// the big lunging figures along it, the finish line where the figures collapse and the pad the runner jumps
// onto, Baby Run's labels, joystick and swipe hint, and the quick start that brings up the shell when the
// scene is opened on its own.
namespace engine {
class Scene;
}

void buildBabyRunScene(engine::Scene& scene);
