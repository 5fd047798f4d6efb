/*
 * Claims the shared handle to the scene's set pieces, and retires a second component created while
 * the first still stands.
 */
#include "minigames/floortopic/scene_environment_manager.h"

#include "shell/flow/singleton.h"

namespace Game1 {

engine::InstanceRef<SceneEnvironmentManager> SceneEnvironmentManager::Instance;

void SceneEnvironmentManager::onCreate() {
    if (Instance && Instance.get() != this)
        return shell::RetireDuplicate(*this, "Game1::SceneEnvironmentManager");
    Instance = this;
}

}  // namespace Game1
