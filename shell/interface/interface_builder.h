#pragma once
// Builds the interface of the main scene in code: the canvas with `MainUI`, the main menu with one card per
// mini-game, the in-game overlay, the loading curtain, the focus cover `AnimFake` and the fps label. It also
// makes the kept-alive `SoundManager` object when no sound manager exists yet.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// Makes the interface root (a canvas named "MainUI") as a root object of `scene` and returns it.
engine::GameObject* buildInterfaceRoot(engine::Scene& scene);
