#pragma once
// Developer scenes: test beds that are not part of the game's build list (they come after it, so no
// stored progress ever names them). `--scene NAME` opens one on its own, without the shell.
#include <string_view>

namespace engine {
class SceneRegistry;
}

namespace app {

// A still scene for checking the renderer: a camera over a plain background, a red box, a green sphere, a
// blue capsule, a yellow cylinder, a quad with a four-colour texture, a title label in Chinese at the top
// and a button at the bottom (a click turns the box purple).
inline constexpr const char* kRenderCheckScene = "Dev_RenderCheck";

inline constexpr const char* kDevScenes[] = {kRenderCheckScene};

// Adds the developer scenes after the build list.
void registerDevScenes(engine::SceneRegistry& registry);
bool isDevScene(std::string_view name);

}  // namespace app
